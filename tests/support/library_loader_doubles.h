#pragma once
// A library loader over a table of names: its opens fail as scripted, then succeed; its lookups
// give the address set for the name. Every open and lookup is recorded.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/library_loader.h"

namespace plinkqv::test {

class ScriptedLibraryLoader : public LibraryLoader {
public:
    Result<LibraryHandle, LibraryOpenError> Open(const std::string& path) override {
        opened.push_back(path);
        if (!open_failures.empty()) {
            LibraryOpenError failure = open_failures.front();
            open_failures.pop_front();
            return Err(failure);
        }
        return Handle();
    }
    void* Symbol(LibraryHandle library, const std::string& name) override {
        looked_up.push_back(name);
        if (library != Handle()) return nullptr;
        const auto found = symbols.find(name);
        return found == symbols.end() ? nullptr : found->second;
    }
    // The one library this loader opens.
    LibraryHandle Handle() { return &symbols; }

    std::deque<LibraryOpenError> open_failures;  // the next opens fail with these, in turn
    std::map<std::string, void*> symbols;        // the library's functions by name
    std::vector<std::string> opened;             // the paths opened, in order
    std::vector<std::string> looked_up;          // the names looked up, in order
};

}  // namespace plinkqv::test
