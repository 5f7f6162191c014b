// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fault_plan.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>

using dacilo::sys::Call;

namespace testing_support {

// Decides for each counted call whether it goes on (0), fails with an error number or writes only
// half. In before(), rules by file name come first, then scripted steps, then the aftermath of a
// short write, then failAt.
const char* faultName(Fault fault) {
    switch (fault) {
    case Fault::NoSpace:
        return "NoSpace";
    case Fault::IoFailure:
        return "IoFailure";
    case Fault::ShortWrite:
        return "ShortWrite";
    }
    return "";
}

// The hook that was installed before is kept and put back at the end, so nested plans must end in
// reverse order.
FaultPlan::FaultPlan() : previous_(dacilo::sys::setFaultHook(this)) {}

FaultPlan::~FaultPlan() {
    dacilo::sys::setFaultHook(previous_);
}

void FaultPlan::failAt(int n, Fault fault, bool persistent) {
    at_ = n;
    fault_ = fault;
    persistent_ = persistent;
}

void FaultPlan::failOnFile(Call call, const QString& suffix, int err) {
    fileRules_.push_back({call, QFile::encodeName(suffix).toStdString(), err});
}

std::string FaultPlan::suffixOf(const QString& suffix) {
    return QFile::encodeName(suffix).toStdString();
}

int FaultPlan::beforeOpen(const char* path, int flags) {
    const std::string name = path != nullptr ? std::string(path) : std::string();
    // Opens refused here add to failures() but not to calls(), so they do not shift the numbering
    // that failAt and script use.
    for (const FileRule& rule : writingRules_) {
        if ((flags & O_ACCMODE) != O_RDONLY && name.size() >= rule.suffix.size() &&
            name.compare(name.size() - rule.suffix.size(), rule.suffix.size(), rule.suffix) == 0) {
            return fail(rule.err);
        }
    }
    return 0;
}

void FaultPlan::opened(int fd, const char* path) {
    // Later calls may carry only the descriptor; before() then finds the file's name here. A
    // reused descriptor takes its new path.
    paths_[fd] = path;
}

int FaultPlan::before(Call call, int fd, const char* path, std::size_t* size) {
    const int n = ++calls_;
    for (const FileRule& rule : fileRules_) {
        const std::string name = path != nullptr ? std::string(path) : paths_[fd];
        if (call == rule.call && name.size() >= rule.suffix.size() &&
            name.compare(name.size() - rule.suffix.size(), rule.suffix.size(), rule.suffix) == 0) {
            return fail(rule.err);
        }
    }
    if (const auto step = scripted_.find(n); step != scripted_.end()) {
        if (step->second != 0) {
            return fail(step->second);
        }
        if (size != nullptr && *size > 1) {
            *size /= 2;
        }
        ++failures_;
        return 0;
    }
    if (afterShort_) {
        // The disk that took half a write is full at the next call, or broken for good.
        afterShort_ = persistent_;
        return fail(persistent_ ? EIO : ENOSPC);
    }
    // With at_ 3, calls 1 and 2 go on, and so do those from 4 unless the fault is persistent; at_
    // 0 means that no failure is set.
    if (at_ == 0 || n < at_ || (n > at_ && !persistent_)) {
        return 0;
    }
    switch (fault_) {
    case Fault::NoSpace:
        return fail(ENOSPC);
    case Fault::IoFailure:
        return fail(EIO);
    case Fault::ShortWrite:
        if (n > at_) {
            return 0; // the calls after the short one are answered above
        }
        // Of 200 bytes 100 are let through. A call that is no write, or has a single byte, cannot
        // be halved and fails at once.
        if (call == Call::Write && size != nullptr && *size > 1) {
            *size /= 2;
            afterShort_ = true;
            ++failures_;
            return 0;
        }
        return fail(ENOSPC);
    }
    return 0;
}

} // namespace testing_support
