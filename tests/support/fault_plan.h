// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/system_calls.h"

#include <QString>
#include <map>
#include <string>
#include <vector>

namespace testing_support {

// How a call of the data layer fails: a full disk, an input/output error, or a write that
// goes in only halfway with a full disk at the next call.
enum class Fault { NoSpace, IoFailure, ShortWrite };

const char* faultName(Fault fault);

// A failing disk in front of the data layer's calls (open, pwrite, fsync, rename,
// ftruncate) while it lives. It counts every call; failAt makes the nth one fail.
class FaultPlan : public dacilo::sys::FaultHook {
public:
    FaultPlan();
    ~FaultPlan() override;
    FaultPlan(const FaultPlan&) = delete;
    FaultPlan& operator=(const FaultPlan&) = delete;

    // The nth call from the start of the plan (from 1) fails; with persistent, every call
    // after it fails too (after a short write: with an input/output error).
    void failAt(int n, Fault fault, bool persistent = false);
    // Every call of this kind on a file whose path ends with suffix fails with err.
    void failOnFile(dacilo::sys::Call call, const QString& suffix, int err);
    // Every open for writing of a file whose path ends with suffix fails with err (a
    // read-only disk); opens for reading go on.
    void failWritingOpens(const QString& suffix, int err) {
        writingRules_.push_back({dacilo::sys::Call::Open, suffixOf(suffix), err});
    }
    // The nth call fails with err; with err 0 it is a write that goes in only halfway.
    void script(int n, int err) { scripted_[n] = err; }
    int calls() const { return calls_; }
    int failures() const { return failures_; }

    int before(dacilo::sys::Call call, int fd, const char* path, std::size_t* size) override;
    void opened(int fd, const char* path) override;
    int beforeOpen(const char* path, int flags) override;

private:
    int fail(int err) {
        ++failures_;
        return err;
    }

    dacilo::sys::FaultHook* previous_;
    int calls_ = 0;
    int failures_ = 0;
    int at_ = 0;
    Fault fault_ = Fault::NoSpace;
    bool persistent_ = false;
    bool afterShort_ = false;
    struct FileRule {
        dacilo::sys::Call call;
        std::string suffix;
        int err;
    };
    static std::string suffixOf(const QString& suffix);
    std::vector<FileRule> fileRules_;
    std::vector<FileRule> writingRules_;
    std::map<int, int> scripted_;
    std::map<int, std::string> paths_;
};

} // namespace testing_support
