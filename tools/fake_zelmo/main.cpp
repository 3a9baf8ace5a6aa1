// fake_zelmo: the test device on a serial line, for the pseudo-terminal tests and by hand.
//
//   socat -d -d pty,raw,echo=0,link=A pty,raw,echo=0,link=B &
//   fake_zelmo --port A [--id 1] [--program FILE] [--settings FILE] [--pace BAUD]
//              [--kind 0x30|0x31] [--level N] [--ready FILE] [--log FILE] [--broken-after N]
//              [--garbage SEED] [--comm-error-from N] [--boot linear|two-region] [--in-boot]
//              [--version TEXT] [--info1 N] [--flash FILE]
//
// It serves FakeZelmo with its fixed values on the line at --port until it is ended (SIGTERM,
// SIGINT) or the line goes away. The program area (4018 bytes) and the settings record (8 bytes)
// live in their files: read at start when the files exist, written back whenever a write to the
// device completes. --pace sends every byte at its time at that baud (8N1), the request's own
// transmission included; --level gives the protocol level of the device information (10 unless
// given; 0 is a device with the date and time areas only); --ready names a file written once the
// line is open. --log appends every request it takes as one line of hex bytes; --broken-after
// leaves every request after the n-th unanswered, as a line that broke; --garbage answers every
// frame with a few bytes of noise (the same for the same seed), as a foreign device or a line at
// the wrong baud rate; --comm-error-from has the device report a communication error from its
// n-th request on. --boot gives the device a boot loader of that kind, which the firmware's jump
// starts (--in-boot: it runs from the start) and which takes every frame until it reboots;
// --flash names the file its flash is written to at every reboot. --version and --info1 set the
// firmware's version text and information byte 1 in the device information.
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tools/fake_zelmo/fake_zelmo.h"

namespace {

using Clock = std::chrono::steady_clock;
using plinkqv::test::FakeBootLoader;
using plinkqv::test::FakeZelmo;

volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Written beside and renamed into place, so a reader never meets a half-written file.
void WriteFile(const std::string& path, const uint8_t* bytes, size_t size) {
    if (path.empty()) return;
    const std::string part = path + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    }
    std::rename(part.c_str(), path.c_str());
}

std::string Hex(uint8_t byte) {
    char text[3];
    std::snprintf(text, sizeof text, "%02X", byte);
    return text;
}

bool WriteAll(int fd, const uint8_t* bytes, size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, bytes, size);
        if (written < 0) return false;
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

struct Options {
    std::string port, program, settings, ready, log, boot, version, flash;
    bool in_boot = false;
    int info1 = -1;
    int id = 1;
    int broken_after = -1;
    long long garbage = -1;
    int comm_error_from = -1;
    int pace = 0;
    int kind = 0x31;
    int level = 10;
};

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; i += 2) {
        std::string name = argv[i];
        if (name == "--in-boot") {
            options.in_boot = true;
            --i;
            continue;
        }
        if (i + 1 >= argc) return false;
        std::string value = argv[i + 1];
        if (name == "--port")
            options.port = value;
        else if (name == "--program")
            options.program = value;
        else if (name == "--settings")
            options.settings = value;
        else if (name == "--ready")
            options.ready = value;
        else if (name == "--log")
            options.log = value;
        else if (name == "--broken-after")
            options.broken_after = std::atoi(value.c_str());
        else if (name == "--comm-error-from")
            options.comm_error_from = std::atoi(value.c_str());
        else if (name == "--garbage")
            options.garbage = std::strtoll(value.c_str(), nullptr, 0);
        else if (name == "--id")
            options.id = std::atoi(value.c_str());
        else if (name == "--pace")
            options.pace = std::atoi(value.c_str());
        else if (name == "--level")
            options.level = std::atoi(value.c_str());
        else if (name == "--boot")
            options.boot = value;
        else if (name == "--version")
            options.version = value;
        else if (name == "--flash")
            options.flash = value;
        else if (name == "--info1")
            options.info1 = std::atoi(value.c_str());
        else if (name == "--kind")
            options.kind = static_cast<int>(std::strtol(value.c_str(), nullptr, 0));
        else
            return false;
    }
    return !options.port.empty() && options.id >= 0 && options.id <= 255 && options.level >= 0 &&
           options.level <= 99 &&
           (options.boot.empty() || options.boot == "linear" || options.boot == "two-region") &&
           (!options.in_boot || !options.boot.empty()) && options.info1 <= 255;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: fake_zelmo --port PATH [--id N] [--program FILE] [--settings FILE] "
                     "[--pace BAUD] [--kind 0x30|0x31] [--level N] [--ready FILE] [--log FILE] "
                     "[--broken-after N] [--garbage SEED] [--comm-error-from N] "
                     "[--boot linear|two-region] [--in-boot] [--version TEXT] [--info1 N] "
                     "[--flash FILE]\n");
        return 2;
    }
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGINT, OnSignal);

    FakeZelmo device;
    device.FillPattern();
    device.modbus_id = static_cast<uint8_t>(options.id);
    device.device_kind = static_cast<uint8_t>(options.kind);
    device.SetProtocolLevel(options.level);
    if (options.broken_after >= 0) device.broken_after = options.broken_after;
    if (options.garbage >= 0) device.garbage = static_cast<uint32_t>(options.garbage);
    if (options.comm_error_from >= 0) device.comm_error_from = options.comm_error_from;
    if (!options.boot.empty())
        device.boot_loader.emplace(options.boot == "linear" ? FakeBootLoader::Kind::Linear
                                                            : FakeBootLoader::Kind::TwoRegion);
    device.in_boot_loader = options.in_boot;
    if (!options.version.empty()) device.SetFirmwareVersion(options.version);
    if (options.info1 >= 0) device.SetInfoByte1(static_cast<uint8_t>(options.info1));
    std::ofstream log;
    if (!options.log.empty()) log.open(options.log, std::ios::app);
    if (std::vector<uint8_t> program = ReadFile(options.program);
        program.size() == FakeZelmo::kProgramBytes)
        device.program = program;
    if (std::vector<uint8_t> settings = ReadFile(options.settings);
        settings.size() == device.settings.size())
        std::copy(settings.begin(), settings.end(), device.settings.begin());

    int fd = ::open(options.port.c_str(), O_RDWR | O_NOCTTY);
    if (fd < 0) {
        std::perror(options.port.c_str());
        return 1;
    }
    termios raw{};
    if (::tcgetattr(fd, &raw) == 0) {
        ::cfmakeraw(&raw);
        ::tcsetattr(fd, TCSANOW, &raw);
    }
    if (!options.ready.empty()) WriteFile(options.ready, nullptr, 0);

    const auto character = options.pace > 0
                               ? std::chrono::nanoseconds(10'000'000'000LL / options.pace)
                               : std::chrono::nanoseconds(0);
    // A frame whose length its bytes do not tell ends after this silence.
    const auto silence = std::chrono::milliseconds(5);
    std::vector<uint8_t> pending;
    Clock::time_point first_byte{}, last_byte{};
    int program_commits = 0, settings_commits = 0;

    while (!g_stop) {
        pollfd line{fd, POLLIN, 0};
        int ready = ::poll(&line, 1, pending.empty() ? 200 : 1);
        if (ready < 0) continue;  // a signal
        if (ready > 0) {
            if (line.revents & (POLLERR | POLLNVAL)) break;
            uint8_t buffer[512];
            ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got <= 0) break;  // the line went away
            if (pending.empty()) first_byte = Clock::now();
            last_byte = Clock::now();
            pending.insert(pending.end(), buffer, buffer + got);
        }
        while (!pending.empty()) {
            int length = device.RequestLength(pending);
            size_t take = 0;
            if (length > 0 && pending.size() >= static_cast<size_t>(length))
                take = static_cast<size_t>(length);
            else if ((length < 0 || pending.size() > 300) && Clock::now() - last_byte >= silence)
                take = pending.size();
            else if (length == 0 && Clock::now() - last_byte >= silence)
                take = pending.size();
            if (take == 0) break;
            std::vector<uint8_t> request(pending.begin(),
                                         pending.begin() + static_cast<std::ptrdiff_t>(take));
            pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(take));
            std::vector<uint8_t> reply = device.Answer(request);
            if (log.is_open()) {
                for (size_t i = 0; i < request.size(); ++i)
                    log << (i ? " " : "") << Hex(request[i]);
                log << std::endl;
            }
            // What the request committed reaches the files before the reply, as a device keeps
            // its memory before it acknowledges: whoever reads them after the reply finds them.
            if (device.program_commits != program_commits) {
                program_commits = device.program_commits;
                WriteFile(options.program, device.program.data(), device.program.size());
            }
            if (device.boot_loader && device.boot_loader->rebooted)
                WriteFile(options.flash, device.boot_loader->flash.data(),
                          device.boot_loader->flash.size());
            if (device.settings_commits != settings_commits) {
                settings_commits = device.settings_commits;
                WriteFile(options.settings, device.settings.data(), device.settings.size());
            }
            // Paced: the reply starts once the request has crossed the line.
            Clock::time_point start = first_byte + character * static_cast<long long>(take);
            for (size_t i = 0; i < reply.size(); ++i) {
                if (character.count() > 0) {
                    std::this_thread::sleep_until(start +
                                                  character * static_cast<long long>(i + 1));
                    if (!WriteAll(fd, &reply[i], 1)) break;
                } else if (i == 0 && !WriteAll(fd, reply.data(), reply.size())) {
                    break;
                }
            }
            first_byte = Clock::now();
        }
    }
    ::close(fd);
    return 0;
}
