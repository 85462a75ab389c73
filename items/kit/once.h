// Once: work done once per process, by the first call that needs it, where
// a failure can be answered.
//
// The module makes nothing while it loads: no caller is there then to hear
// of an allocation that fails. What it would make at load (the prepared
// rows, its own path) it makes at first use instead, through a Once: the
// first call runs the work while concurrent callers wait; a work that
// throws counts as not done, the exception goes to that caller, and the
// next call tries again.
//
// A Once is one atomic word, constant-initialised, so it too makes nothing
// at load, on every platform (a std::mutex is not constant-initialised
// everywhere; std::call_once, with some standard libraries, never lets a
// call in after one that threw). A caller that finds the work running
// yields until it ends: that happens at most once per process, for as long
// as the work takes, a few milliseconds.
#pragma once

#include <atomic>
#include <thread>

class Once {
public:
    constexpr Once() = default;
    Once(const Once&) = delete;
    Once& operator=(const Once&) = delete;

    // Runs `work` unless a run has completed; whatever the completed run
    // wrote is visible to the caller once this returns.
    template <class Work>
    void run(Work&& work) {
        State state = state_.load(std::memory_order_acquire);
        while (state != done) {
            if (state == running) {
                std::this_thread::yield();
                state = state_.load(std::memory_order_acquire);
            } else if (state_.compare_exchange_weak(state, running, std::memory_order_acquire)) {
                try {
                    work();
                } catch (...) {
                    state_.store(notDone, std::memory_order_release);
                    throw;
                }
                state_.store(done, std::memory_order_release);
                return;
            }
        }
    }

private:
    enum State { notDone, running, done };
    std::atomic<State> state_{notDone};
};
