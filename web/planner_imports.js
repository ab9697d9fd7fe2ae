// The functions the planner (WebPlanner.cpp) calls: each forwards to the page side
// of the panel (Module.planner, from planner.js), which owns its DOM.
mergeInto(LibraryManager.library, {
  rpc_web_planner_open: function (planner, json, length) {
    Module.planner.open(planner, UTF8ToString(json, length));
  },
  rpc_web_planner_update: function (json, length) {
    Module.planner.update(UTF8ToString(json, length));
  },
});
