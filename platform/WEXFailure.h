// GLib ends an error-level log with a breakpoint trap, which nobody handles:
// this routes fatal logs to abort() so that the program's abort handler runs.
#pragma once

void InstallFatalLogHandler();
