#pragma once
// Reports the first paint of the program's dialog on standard output as
// "painted_at=SECONDS.MICROSECONDS" (the wall clock) and ends the message
// loop, for scripts/measure_startup_windows.sh.

void ReportFirstPaint();
