// The game's Node.js build for the tests (cmake/WebTests.cmake): its files where the page has
// them, the folders of Module.morvelintaMounts mounted from this machine, and getenv() seeing
// the environment Node.js was started with, as a desktop program sees its own.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  Object.assign(ENV, process.env);
  for (const [at, from] of Object.entries(Module['morvelintaMounts'])) {
    FS.mkdirTree(at);
    FS.mount(NODEFS, { root: from }, at);
  }
});
