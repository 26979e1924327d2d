#include "browse/ui/scan_log.h"

#include "browse/ui/progress_window.h"
#include "config/current_line_scan.h"
#include "config/program_state.h"
#include "core/log_scan.h"
#include "core/open_file_checked.h"

namespace mibrox {
namespace {

// Closes the log however the scan is left.
struct CloseWhenLeaving {
    ReadOnlyFile& file;
    ~CloseWhenLeaving() { file.close(); }
};

}  // namespace

void ScanLog(ReadOnlyFile& file, LogFollowPoint* followPoint) {
    OpenFileChecked(file, CurrentLogPath.clipped(), false);
    const CloseWhenLeaving closer{file};

    LogScan scan(file, CurrentLineScanSettings(), SessionQueue);
    // Taken however the scan is left, before the log is closed.
    struct TakeFollowPoint {
        LogScan& scan;
        ReadOnlyFile& file;
        LogFollowPoint* point;
        ~TakeFollowPoint() {
            if (point) *point = FollowPointAfter(scan, file);
        }
    } const taker{scan, file, followPoint};

    ProgressWindow window(scan);
    window.show();
    const BytePosition start = scan.findStartPosition();
    if (!scan.begin(start)) return;  // an empty log: nothing to show, no completion text
    if (scan.state() == LogScan::State::Completed) {
        window.complete();
        return;
    }
    window.run();
}

}  // namespace mibrox
