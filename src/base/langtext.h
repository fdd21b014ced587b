#pragma once
// Text lookup by id: every visible text of the program has a default text and may
// carry a text id; the one language source (if any) gives its translation.
// These functions may be called from any thread; links and handlers belong to the
// main thread.

#include <QString>
#include <functional>

class TZLanguageSource;
class TZLanguageLink;

// A procedure run after every change of the active language.
using TLanguageChangeHandler = void (*)(TZLanguageSource *source);

// The translation of id in the active language, or defaultText when there is no
// active source, the id is unknown to it or its translation is empty (an empty
// defaultText then gives the id's text in the first language). Never raises for an
// unknown id. stripAmpersands removes every '&' from the result.
QString GetLangText(int id, const QString &defaultText, bool stripAmpersands = false);

// While a source is active, text becomes the translation of id (an unknown id
// raises the source's error); otherwise text stays as it was.
void LookupLangText(int id, QString &text);

// The one language source, or nullptr.
TZLanguageSource *GetLanguageSource();

// Handlers run, in registration order, after every change of the active language.
// The same handler may be registered twice (it then runs twice); unregistering
// removes every entry of it.
void RegisterLanguageHandler(TLanguageChangeHandler handler);
void UnregisterLanguageHandler(TLanguageChangeHandler handler);
void NotifyLanguageHandlers();

// Used by the links themselves when they are created and destroyed.
void RegisterLanguageLink(TZLanguageLink *link);
void UnregisterLanguageLink(TZLanguageLink *link);

// "Language id not found:" and "Multiple text language id invalid:" boxes.
void ShowLanguageIdNotFound(int id);
void ShowMultipleTextIdInvalid(int id, int index);

// True for a text that is a whole 32-bit signed integer written with the
// characters + - . 0-9 E e only ("12", "-3"; not "1.5", "1E3", " 12", "").
bool IsNumericText(const QString &text);

namespace qiro {

// Message boxes of the base library: base shows no window itself, the widget layer
// installs the real dialog here and tests capture the texts. Without a hook the
// text goes to the Qt message log as a warning.
enum class MessageBoxKind
{
    Plain,
    Error,
    // A rule the user broke (a server's refusal): told as a warning, not as a fault.
    Warning
};
using MessageBoxHook = std::function<void(MessageBoxKind kind, const QString &text)>;
// Installs hook (an empty one restores the default) and returns the previous one.
MessageBoxHook SetMessageBoxHook(MessageBoxHook hook);
void ShowBaseMessage(MessageBoxKind kind, const QString &text);

} // namespace qiro
