#pragma once
// Our layer in place of the card terminal vendor's library: its 17 entry points as
// methods, loaded at run time from a shared object (QLibrary) that exports them under
// their decorated names ("_GpePosLib_OpenLibrary@4") or their plain ones, and the
// callbacks the library calls back, which carry no window and so share one state in the
// process (the signature answer, the last display text, the receipt text).

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class TCardTerminalLibrary
{
public:
    using DialogCallback = int (*)(int, int);
    using DisplayCallback = int (*)(const char *, int, int);
    using PrintCallback = int (*)(const char *, int, int, int);

    virtual ~TCardTerminalLibrary() = default;
    virtual int OpenLibrary(const QByteArray &configuration) = 0;
    virtual int CloseLibrary() = 0;
    virtual quint32 GetVersion() = 0;
    virtual int RegisterDialogCB(DialogCallback callback) = 0;
    virtual int RegisterDisplayCB(DisplayCallback callback) = 0;
    virtual int RegisterPrintCB(PrintCallback callback) = 0;
    virtual int CreatePrmTree(int kind) = 0;
    virtual int GetInputTree(int unused) = 0;
    virtual int GetOutputTree(int unused) = 0;
    virtual int AddIntTag(int tree, int tag, int value) = 0;
    virtual int AddStringTag(int tree, int tag, const QByteArray &text) = 0;
    virtual int AddSubTree(int tree, int tag) = 0;
    virtual int RunTransaction(int kind, int tree) = 0;
    virtual int GetIntTag(int tree, int tag) = 0;
    // 0 and the text, or a library error code.
    virtual int GetStringTag(int tree, int tag, QString &text) = 0;
    virtual int ReleaseTree(int tree) = 0;

    // The shared object at `path` with every entry point resolved; null with the reason.
    static std::unique_ptr<TCardTerminalLibrary> Load(const QString &path, QString &error);
};

// What the library's callbacks keep, reset at each transaction start.
struct TCardTerminalCallbackState
{
    int signatureAnswer = -1;
    QString displayText;
    QString receiptText;
};
TCardTerminalCallbackState &CardTerminalCallbackState();
// The question of the signature; tests and the window answer it (true: the signature is right).
std::function<bool()> &CardSignatureQuestion();
int CardDialogCallback(int unused, int kind);
int CardDisplayCallback(const char *text, int, int);
int CardPrintCallback(const char *text, int, int immediate, int skip);
