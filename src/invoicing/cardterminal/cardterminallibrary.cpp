/*
 * Binds a fixed table of entry points to the functions of a shared object and calls each through a
 * cast to its signature. Load builds the object and hands it out only when every name was found,
 * so the methods never test their pointers. The library's own result codes go back unchanged. The
 * callbacks at the end are plain functions without a window: they put what they are told into one
 * process-wide state, under one mutex.
 */
#include "invoicing/cardterminal/cardterminallibrary.h"

#include <QLibrary>
#include <QMutex>
#include <QMutexLocker>

#include <array>

namespace {

// The entry points' own signatures (32-bit integers and texts).
using IntFn = int (*)();
using IntIntFn = int (*)(int);
using IntIntIntFn = int (*)(int, int);
using IntTagFn = int (*)(int, int, int);
using TextFn = int (*)(const char *);
using StringTagFn = int (*)(int, int, const char *);
using GetStringTagFn = int (*)(int, int, char *);
using VersionFn = unsigned (*)();
using RegisterFn = int (*)(void *);

struct TEntry
{
    const char *name;
    // The size of the arguments, which ends the decorated name: three 32-bit arguments make 12,
    // none make 0.
    int argumentBytes;
};
// The values index both kEntries and m_entries, so a new entry needs its row at the same place in
// the table. eEntryCount must stay last.
enum Entry {
    eOpen,
    eClose,
    eVersion,
    eDialog,
    eDisplay,
    ePrint,
    eCreateTree,
    eInputTree,
    eOutputTree,
    eIntTag,
    eStringTag,
    eSubTree,
    eRun,
    eGetInt,
    eGetString,
    eRelease,
    eGetSubTree,
    eEntryCount
};
const TEntry kEntries[eEntryCount] = {
    {"GpePosLib_OpenLibrary", 4},    {"GpePosLib_CloseLibrary", 0},   {"GpePosLib_GetVersion", 0},
    {"GpePosLib_RegisterDialogCB", 4}, {"GpePosLib_RegisterDisplayCB", 4}, {"GpePosLib_RegisterPrintCB", 4},
    {"GpePosLib_CreatePrmTree", 4},  {"GpePosLib_GetInputTree", 4},   {"GpePosLib_GetOutputTree", 4},
    {"GpePosLib_AddIntTag", 12},     {"GpePosLib_AddStringTag", 12},  {"GpePosLib_AddSubTree", 8},
    {"GpePosLib_RunTransaction", 8}, {"GpePosLib_GetIntTag", 8},      {"GpePosLib_GetStringTag", 12},
    {"GpePosLib_ReleaseTree", 4},    {"GpePosLib_GetSubTree", 8},
};

class TSharedObjectLibrary : public TCardTerminalLibrary
{
public:
    explicit TSharedObjectLibrary(const QString &path) : m_library(path) {}
    ~TSharedObjectLibrary() override { m_library.unload(); }

    // On failure `error` holds either the loader's message or the plain name of the first entry
    // point not found.
    bool load(QString &error)
    {
        if (!m_library.load()) {
            error = m_library.errorString();
            return false;
        }
        for (int i = 0; i < eEntryCount; ++i) {
            // Row {"GpePosLib_AddIntTag", 12} is looked up as "_GpePosLib_AddIntTag@12" first,
            // then as "GpePosLib_AddIntTag".
            const QByteArray decorated =
                QByteArray("_") + kEntries[i].name + '@' + QByteArray::number(kEntries[i].argumentBytes);
            QFunctionPointer f = m_library.resolve(decorated.constData());
            if (!f)
                f = m_library.resolve(kEntries[i].name);
            if (!f) {
                error = QString::fromLatin1(kEntries[i].name);
                return false;
            }
            m_entries[i] = f;
        }
        return true;
    }

    int OpenLibrary(const QByteArray &configuration) override
    {
        return as<TextFn>(eOpen)(configuration.constData());
    }
    int CloseLibrary() override { return as<IntFn>(eClose)(); }
    quint32 GetVersion() override { return quint32(as<VersionFn>(eVersion)()); }
    int RegisterDialogCB(DialogCallback callback) override
    {
        return as<RegisterFn>(eDialog)(reinterpret_cast<void *>(callback));
    }
    int RegisterDisplayCB(DisplayCallback callback) override
    {
        return as<RegisterFn>(eDisplay)(reinterpret_cast<void *>(callback));
    }
    int RegisterPrintCB(PrintCallback callback) override
    {
        return as<RegisterFn>(ePrint)(reinterpret_cast<void *>(callback));
    }
    int CreatePrmTree(int kind) override { return as<IntIntFn>(eCreateTree)(kind); }
    int GetInputTree(int unused) override { return as<IntIntFn>(eInputTree)(unused); }
    int GetOutputTree(int unused) override { return as<IntIntFn>(eOutputTree)(unused); }
    int AddIntTag(int tree, int tag, int value) override { return as<IntTagFn>(eIntTag)(tree, tag, value); }
    int AddStringTag(int tree, int tag, const QByteArray &text) override
    {
        return as<StringTagFn>(eStringTag)(tree, tag, text.constData());
    }
    int AddSubTree(int tree, int tag) override { return as<IntIntIntFn>(eSubTree)(tree, tag); }
    int RunTransaction(int kind, int tree) override { return as<IntIntIntFn>(eRun)(kind, tree); }
    int GetIntTag(int tree, int tag) override { return as<IntIntIntFn>(eGetInt)(tree, tag); }
    int GetStringTag(int tree, int tag, QString &text) override
    {
        // The library writes at most 4096 characters and their end.
        std::array<char, 4097> buffer{};
        const int result = as<GetStringTagFn>(eGetString)(tree, tag, buffer.data());
        // The last byte is forced to zero, so reading the text stops inside the buffer whatever
        // was written.
        buffer.back() = 0;
        text = result == 0 ? QString::fromLatin1(buffer.data()) : QString();
        return result;
    }
    int ReleaseTree(int tree) override { return as<IntIntFn>(eRelease)(tree); }

private:
    // Nothing checks F against the entry: the caller must name the signature that belongs to it.
    template <typename F>
    F as(Entry entry) const
    {
        return reinterpret_cast<F>(m_entries[entry]);
    }

    QLibrary m_library;
    std::array<QFunctionPointer, eEntryCount> m_entries{};
};

QMutex &CallbackMutex()
{
    static QMutex mutex;
    return mutex;
}

} // namespace

std::unique_ptr<TCardTerminalLibrary> TCardTerminalLibrary::Load(const QString &path, QString &error)
{
    // A library that fails to load fully is destroyed on return, and its destructor unloads it.
    auto library = std::make_unique<TSharedObjectLibrary>(path);
    if (!library->load(error))
        return nullptr;
    return library;
}

TCardTerminalCallbackState &CardTerminalCallbackState()
{
    static TCardTerminalCallbackState state;
    return state;
}

std::function<bool()> &CardSignatureQuestion()
{
    // Until a window or a test sets its own question, every signature counts as right.
    static std::function<bool()> question = [] { return true; };
    return question;
}

int CardDialogCallback(int, int kind)
{
    {
        // The lock is dropped before the question is asked: an open dialog would otherwise hold up
        // the other callbacks, which take the same mutex. The answer reads -1 until it is given,
        // and stays -1 for kind 1, which asks nothing.
        QMutexLocker lock(&CallbackMutex());
        CardTerminalCallbackState().signatureAnswer = -1;
    }
    if (kind == 1)
        return 0;
    const bool right = CardSignatureQuestion()();
    QMutexLocker lock(&CallbackMutex());
    CardTerminalCallbackState().signatureAnswer = right ? 0 : 1;
    return right ? 0 : 1;
}

int CardDisplayCallback(const char *text, int, int)
{
    QMutexLocker lock(&CallbackMutex());
    CardTerminalCallbackState().displayText = text ? QString::fromLatin1(text) : QString();
    return 0;
}

int CardPrintCallback(const char *text, int, int immediate, int skip)
{
    // A skipped print leaves the receipt kept earlier as it is; any other replaces it.
    if (skip == 1)
        return 0;
    QString receipt = text ? QString::fromLatin1(text) : QString();
    // A receipt the terminal wants printed at once says so above its text.
    if (immediate == 1)
        receipt.prepend(QStringLiteral("---------- [Immediate] ----------\n"));
    QMutexLocker lock(&CallbackMutex());
    CardTerminalCallbackState().receiptText = receipt;
    return 0;
}
