// first-paint-timer: how long a program takes from its launch to its first painted window.
// Usage: first-paint-timer X Y RRGGBB PROGRAM [ARGUMENTS...]
//
// Starts PROGRAM and watches the screen pixel (X, Y) of the X display until it shows the colour
// RRGGBB, which the program's window paints there; prints the milliseconds in between and the
// processor milliseconds the program used until then (all its threads), and stops the program.
// Without a compositor, what the root window shows is what is on screen.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kGiveUpAfter = std::chrono::seconds(20);

QRgb ScreenPixel(QScreen* screen, int x, int y) {
    return screen->grabWindow(0, x, y, 1, 1).toImage().pixel(0, 0) & 0xffffff;
}

pid_t Launch(char** programAndArguments) {
    pid_t child = 0;
    if (posix_spawnp(&child, programAndArguments[0], nullptr, nullptr, programAndArguments,
                     environ) != 0)
        return -1;
    return child;
}

// The processor time of all threads of a running process, from /proc/PID/task/*/schedstat.
double ProcessorMilliseconds(pid_t process) {
    double nanoseconds = 0;
    std::error_code error;
    const auto tasks = "/proc/" + std::to_string(process) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double onCpu = 0;
        if (schedstat >> onCpu) nanoseconds += onCpu;
    }
    return nanoseconds / 1e6;
}

void Stop(pid_t child) {
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: first-paint-timer X Y RRGGBB PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    const int x = std::atoi(argv[1]);
    const int y = std::atoi(argv[2]);
    const QRgb painted = static_cast<QRgb>(std::strtoul(argv[3], nullptr, 16));
    QGuiApplication app(argc, argv);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (ScreenPixel(screen, x, y) == painted) {
        std::fprintf(stderr, "first-paint-timer: the screen shows %06x before the start\n",
                     painted);
        return 1;
    }
    const auto start = Clock::now();
    const pid_t child = Launch(argv + 4);
    if (child < 0) {
        std::fprintf(stderr, "first-paint-timer: cannot start %s\n", argv[4]);
        return 1;
    }
    while (ScreenPixel(screen, x, y) != painted) {
        if (Clock::now() - start > kGiveUpAfter) {
            Stop(child);
            std::fprintf(stderr, "first-paint-timer: %06x never appeared\n", painted);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    const std::chrono::duration<double, std::milli> elapsed = Clock::now() - start;
    const double processor = ProcessorMilliseconds(child);
    Stop(child);
    std::printf("%.1f %.1f\n", elapsed.count(), processor);
    return 0;
}
