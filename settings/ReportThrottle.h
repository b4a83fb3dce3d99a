// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Quavomat developers

#pragma once
// How often a failure with one file is told: at most once a minute per file,
// so a full disk is reported again for every later change, yet a burst of
// changes does not pile up message boxes.

#include <chrono>
#include <functional>
#include <map>
#include <string>

namespace ombrix {

class ReportThrottle {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::seconds Interval{60};

    explicit ReportThrottle(Clock clock = [] { return std::chrono::steady_clock::now(); })
        : clock_(std::move(clock)) {}

    // True, and `file` counts as told now, when it was not told within the interval.
    bool Due(const std::string& file) {
        const auto now = clock_();
        const auto it = told_.find(file);
        if (it != told_.end() && now - it->second < Interval)
            return false;
        told_[file] = now;
        return true;
    }

    void SetClock(Clock clock) { clock_ = std::move(clock); }

private:
    Clock clock_;
    std::map<std::string, std::chrono::steady_clock::time_point> told_;
};

} // namespace ombrix
