#pragma once

namespace engine {

// What the analytics dependency check found.
enum class DependencyStatus {
  Available,
  // The data folder is missing and cannot be made.
  UnavailableDataFolder,
  // The event log cannot be opened for appending.
  UnavailableLogFile,
};

inline const char* DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDataFolder: return "UnavailableDataFolder";
    case DependencyStatus::UnavailableLogFile: return "UnavailableLogFile";
  }
  return "?";
}

}  // namespace engine
