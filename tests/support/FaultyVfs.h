#pragma once
// An SQLite file layer for tests that wraps the real one and makes chosen operations fail: the
// Nth write, sync or truncate of a save, or every attempt to create a journal (what a folder
// that allows no new files does). Installed as the default, so the real store code runs on a
// real file and meets the faults where they happen.
#include <string>

namespace testsupport {

class FaultyVfs {
  public:
    enum Op { Write = 1, Sync = 2, Truncate = 4 };

    // Installs the layer as SQLite's default until destroyed.
    FaultyVfs();
    ~FaultyVfs();
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    // From now on, the `n`th (from 1) operation of the kinds in `ops` fails with an I/O error,
    // and so does every one after it when `sticky` (a disk that is gone stays gone).
    void failAt(int n, int ops = Write | Sync | Truncate, bool sticky = false);
    // Creating a journal or write-ahead log next to a database fails.
    void refuseJournals(bool on) { refuseJournals_ = on; }
    // Operations of the chosen kinds counted since failAt, and faults injected.
    int counted() const { return counted_; }
    int injected() const { return injected_; }

    // Used by the layer's callbacks.
    bool shouldFail(int op);
    bool refusesJournals() const { return refuseJournals_; }

  private:
    int failAt_ = 0;
    int ops_ = 0;
    bool sticky_ = false;
    bool refuseJournals_ = false;
    int counted_ = 0;
    int injected_ = 0;
};

}  // namespace testsupport
