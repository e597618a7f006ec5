// The interactive message box: a modal QMessageBox with the warning icon, one OK button and the
// application title as caption.
#pragma once

void InstallInteractiveMessageBox();
