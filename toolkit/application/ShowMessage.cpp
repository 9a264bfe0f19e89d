/*
 * Runs a temporary message box on the global Application, which must exist by then.
 */
#include "toolkit/application/ShowMessage.h"

#include "toolkit/application/TApplication.h"
#include "toolkit/widgets/TMessageBox.h"

void ShowMessage(const std::string& text) { TMessageBox(*Application, Application->Title(), text).Execute(); }
