#pragma once
// The please-wait window "Adatok betöltése..." and the wait cursor of a GO call: shown for
// the scope's life and taken back on every path, a failure's too.

#include <memory>

class Tfrm_Connecting;

class TGoWaitScope
{
public:
    // quiet: the cursor only, no window.
    explicit TGoWaitScope(bool quiet);
    ~TGoWaitScope();
    TGoWaitScope(const TGoWaitScope &) = delete;
    TGoWaitScope &operator=(const TGoWaitScope &) = delete;
    // Closes the window early (before a result window opens).
    void close();

private:
    std::unique_ptr<Tfrm_Connecting> m_window;
    bool m_cursor = false;
};
