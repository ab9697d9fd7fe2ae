// Turns a stream of bytes into user actions on the visible, enabled controls of
// the main dialog, and checks what must hold after every action.
#pragma once

#include "RPCDlg.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace rpc::robust {

class ByteSource {
  public:
    explicit ByteSource(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}
    [[nodiscard]] bool Empty() const { return m_pos >= m_bytes.size(); }
    std::uint8_t Next() { return Empty() ? 0 : m_bytes[m_pos++]; }

  private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_pos = 0;
};

struct ActionCounts {
    std::size_t clicks = 0;
    std::size_t picks = 0;
    std::size_t types = 0;
    std::size_t keys = 0;
    std::size_t calculations = 0;
    std::size_t reports = 0;
};

// Performs one action chosen by the bytes; false when the dialog has no control to act on.
bool PerformOne(CRPCDlg& dlg, ByteSource& bytes, ActionCounts& counts);

// Returns "" when every invariant holds, otherwise what broke. After a CALCULATE
// press, pressed is true and the report file in the current directory is checked.
[[nodiscard]] std::string CheckInvariants(const CRPCDlg& dlg, bool pressed, bool reportExpected);

struct StepResult {
    bool performed = false; // false when the dialog had no control to act on
    std::string broken;     // "" when every invariant holds
};

// Removes any report file, performs one action and checks every invariant after it;
// counts the CALCULATE presses and the reports they asked for.
StepResult PerformAndCheck(CRPCDlg& dlg, ByteSource& bytes, ActionCounts& counts);

} // namespace rpc::robust
