#pragma once
// The logging stand-in of the device emulation library (tests/simulation/kavro_call_log.cpp),
// reached by the tests beside the binding that loads it: its log, the outputs it gives and the
// edits it saves into the memory file at EndDLLTimer. The test's own recorders note their steps
// into the same log.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "platform/library_loader.h"

namespace plinkqv::test {

class KavroCallLog {
public:
    explicit KavroCallLog(const std::string& path) {
        Result<LibraryHandle, LibraryOpenError> library = loader_.Open(path);
        if (!library) return;
        reset_ = Find<void()>(*library, "FakeKavroReset");
        log_ = Find<const char*()>(*library, "FakeKavroLog");
        note_ = Find<void(const char*)>(*library, "FakeKavroNote");
        outputs_ = Find<void(uint8_t, uint8_t, uint8_t, uint8_t)>(*library, "FakeKavroSetOutputs");
        edit_ = Find<void(long, uint8_t)>(*library, "FakeKavroEditOnEnd");
        if (reset_) reset_();
    }
    bool Loaded() const { return reset_ && log_ && note_ && outputs_ && edit_; }

    void Clear() { reset_(); }
    void Note(const std::string& line) { note_(line.c_str()); }
    void SetOutputs(uint8_t base, uint8_t a = 0, uint8_t b = 0, uint8_t c = 0) {
        outputs_(base, a, b, c);
    }
    void EditOnEnd(long offset, uint8_t value) { edit_(offset, value); }

    // The lines logged so far, and the number of them that contain `part`.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::istringstream text(log_());
        for (std::string line; std::getline(text, line);) lines.push_back(line);
        return lines;
    }
    int Count(const std::string& part) const {
        int count = 0;
        for (const std::string& line : Lines())
            if (line.find(part) != std::string::npos) ++count;
        return count;
    }

private:
    template <typename Function>
    Function* Find(LibraryHandle library, const char* name) {
        return reinterpret_cast<Function*>(loader_.Symbol(library, name));
    }

    DlLibraryLoader loader_;
    void (*reset_)() = nullptr;
    const char* (*log_)() = nullptr;
    void (*note_)(const char*) = nullptr;
    void (*outputs_)(uint8_t, uint8_t, uint8_t, uint8_t) = nullptr;
    void (*edit_)(long, uint8_t) = nullptr;
};

}  // namespace plinkqv::test
