#pragma once

namespace GlobalConfig {
// After the event loop has ended: closes every open page (each writes what it keeps, such as an
// unsent draft) and puts every setting on disk. Nothing waits after it: the process ends at once
// with `code`, leaving the teardown of the windows and the engine to the system.
[[noreturn]] void endProcess(int code);
}
