/*
 * Passes the arguments, without the program's name, to the launcher.
 */
#include <string>
#include <vector>

#include "app/Launcher.h"

int main(int argc, char** argv) { return app::Launcher::Main(std::vector<std::string>(argv + 1, argv + argc)); }
