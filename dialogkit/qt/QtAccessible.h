// What a screen reader learns of the Qt view's controls: each list, radio and
// output gets an accessible interface of its own, so that on every platform a
// list's name is its spoken name (its entry is its value), a radio is announced
// as a radio, an output is read-only text whose value is what it shows, and the
// window is a dialog.
#pragma once

namespace dk::qt {

// Installs the interface factory once per process; later calls do nothing.
void InstallAccessibleInterfaces();

} // namespace dk::qt
