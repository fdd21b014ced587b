#pragma once
// Calling a service that a later area provides. The later area fills the service's slot
// at start-up; until it does, a call says "This function is not available in this
// version." naming the command the user gave (never the owning area's internal name)
// and answers the neutral value (nothing chosen, nothing written). Queries asked on
// every path answer their neutral value silently.

#include "base/serviceslots.h"

#include <QString>

#include <functional>
#include <type_traits>
#include <utility>

namespace qiro {

// Shows the "not available" message naming the command the user gave; the area that
// would provide it stays the caller's note.
void ShowServiceNotAvailable(const char *area);

// The neutral answer of a slot that answers nothing.
struct TNoAnswer
{
};
inline constexpr TNoAnswer NoAnswer{};

// The slot's answer, or the message and `none` while the slot is empty.
template <typename R, typename... P, typename None, typename... Args>
R RunSlot(const std::function<R(P...)> &slot, const char *area, None &&none, Args &&...args)
{
    if (slot)
        return slot(std::forward<Args>(args)...);
    ShowServiceNotAvailable(area);
    if constexpr (!std::is_void_v<R>)
        return R(std::forward<None>(none));
}

// The slot's answer, or `none` without a message while the slot is empty.
template <typename R, typename... P, typename None, typename... Args>
R AskSlot(const std::function<R(P...)> &slot, None &&none, Args &&...args)
{
    if (slot)
        return slot(std::forward<Args>(args)...);
    if constexpr (!std::is_void_v<R>)
        return R(std::forward<None>(none));
}

} // namespace qiro

// Fills a slot for the lifetime of the object and puts the previous filling back when
// it ends (tests; on the main thread only).
template <typename Slot>
class TSlotOverride
{
public:
    template <typename Fill>
    TSlotOverride(Slot &slot, Fill &&fill) : m_slot(slot), m_saved(std::move(slot))
    {
        m_slot = Slot(std::forward<Fill>(fill));
    }
    ~TSlotOverride() { m_slot = std::move(m_saved); }
    TSlotOverride(const TSlotOverride &) = delete;
    TSlotOverride &operator=(const TSlotOverride &) = delete;

private:
    Slot &m_slot;
    Slot m_saved;
};

template <typename Slot, typename Fill>
TSlotOverride(Slot &, Fill &&) -> TSlotOverride<Slot>;
