/*
 * Gives the stock-take windows common ways to call stored procedures, report errors and build
 * captioned, named widgets. RunStockTakeProc covers a whole call, from typing the parameters to
 * showing the failure, and returns whether it succeeded. StNewProc and StPut offer the single
 * steps to callers that run the procedure themselves, and StShowRefusal turns expected error codes
 * into texts.
 */
#include "parts/stocktake/stocktakecalls.h"
#include "base/datetext.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/zmessagedlg.h"
#include "framework/appevents.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QDateTime>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>

QString StockTakeServerMessage(const QString &message)
{
    static const QRegularExpression ora(QStringLiteral("ORA-?(\\d{5}):\\s*([^\\r\\n]*)"));
    const QRegularExpressionMatch m = ora.match(message);
    return m.hasMatch() ? m.captured(2).trimmed() : message;
}

bool RunStockTakeProc(QWidget *owner, const QString &name, TStockTakeValues values, const char *output,
                      QVariant *result)
{
    std::unique_ptr<TZRpcClientDBStoredProc> proc = StNewProc(owner, name);
    TZRpcClientDBStoredProc &sp = *proc;
    for (const auto &[param, value] : values) {
        const QString n = QString::fromLatin1(param);
        const int id = value.typeId();
        // Whatever is not an int, a long long or a double is sent as a string, an empty QVariant
        // included.
        const TFieldType type = id == QMetaType::Int || id == QMetaType::LongLong ? ftInteger
                                : id == QMetaType::Double                          ? ftFloat
                                                                                   : ftString;
        sp.ParamByName(n) = {n, type, qiro::ParamType::Input, value};
    }
    if (output) {
        // An output that is an input too (a new item's id) keeps the value sent.
        const QString n = QString::fromLatin1(output);
        QVariant sent;
        for (const auto &[param, value] : values)
            if (n.compare(QLatin1String(param), Qt::CaseInsensitive) == 0)
                sent = value;
        // Replaces the entry the loop above may have made for the same name. With "pid" sent as 12
        // the parameter goes both ways and starts at 12; if it was not sent, it is a pure output.
        // The output type is integer in either case.
        sp.ParamByName(n) = {n, ftInteger, sent.isValid() ? qiro::ParamType::InputOutput : qiro::ParamType::Output,
                             sent};
    }
    try {
        sp.ExecProc();
    } catch (const EZClientDBError &e) {
        AppMessageDlg(GetLangText(1001098, QStringLiteral("Hiba a tároláskor!")) + QLatin1Char(' ') +
                          StockTakeServerMessage(e.Message()),
                      mtError, mbOK);
        return false;
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(owner, e);
        return false;
    }
    // Reached only after success, so on failure the caller's variable keeps its old value.
    if (output && result)
        *result = sp.ParamByName(QString::fromLatin1(output)).value;
    return true;
}

QString StText(int id, const char *text)
{
    // The captions hold accented UTF-8 letters; reading them as Latin-1 would split each into two
    // characters.
    return GetLangText(id, QString::fromUtf8(text));
}

QPushButton *StButton(QWidget *parent, const char *name, int id, const char *text)
{
    auto *b = new QPushButton(StText(id, text), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QLineEdit *StReadOnlyEdit(QWidget *parent, const char *name, bool rightAligned)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    if (rightAligned)
        e->setAlignment(Qt::AlignRight);
    return e;
}

QString StDateText(const QDateTime &value)
{
    return value.isNull() ? QString() : qiro::ShortDateTimeText(value);
}

// The returned function owns the handler but holds the window as a plain pointer, so it must not
// be called after the window is gone. Exceptions of other types pass through.
std::function<void()> StGuarded(QWidget *window, std::function<void()> handler)
{
    return [window, handler = std::move(handler)] {
        try {
            handler();
        } catch (const Exception &e) {
            TZAppEventsList::HandleException(window, e);
        }
    };
}

// Ok merely runs onOk and does not close the dialog; onOk has to accept it. The row has no parent
// until the caller adds it to a layout.
QHBoxLayout *StOkCancelRow(QDialog *dialog, QPushButton *&ok, QPushButton *&cancel, std::function<void()> onOk)
{
    ok = StButton(dialog, "b_ok", 1000035, "Ok");
    ok->setDefault(true);
    cancel = StButton(dialog, "b_cancel", 1000036, "Mégsem");
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    QObject::connect(ok, &QPushButton::clicked, dialog, StGuarded(dialog, std::move(onOk)));
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return row;
}

// Fills row 0, columns 0 to 5, so callers add their own fields from row 1 on.
QGridLayout *StHeadGrid(QWidget *window, QLineEdit *&id, QLineEdit *&opened, QLineEdit *&closed)
{
    id = StReadOnlyEdit(window, "e_id");
    opened = StReadOnlyEdit(window, "e_create");
    closed = StReadOnlyEdit(window, "e_closed");
    auto *head = new QGridLayout;
    head->addWidget(new QLabel(StText(1000404, "Azonosító"), window), 0, 0);
    head->addWidget(id, 0, 1);
    head->addWidget(new QLabel(StText(1075002, "Nyitás dátum"), window), 0, 2);
    head->addWidget(opened, 0, 3);
    head->addWidget(new QLabel(StText(1075003, "Zárás dátum"), window), 0, 4);
    head->addWidget(closed, 0, 5);
    return head;
}

bool StShowRefusal(const EZClientDBError &error, std::initializer_list<TStRefusalText> texts)
{
    const int code = Tdata_mod::ExtractOraErrorCode(error.Message());
    // Tested before the table, so an entry for -20900 in texts would have no effect.
    if (code == -20900) {
        Tdata_mod::ShowOraErrorFormatted(error.Message(), -20900, 1000996, QStringLiteral("%s"));
        return true;
    }
    for (const TStRefusalText &t : texts)
        if (t.code == code) {
            AppMessageDlg(StText(t.textId, t.text), mtError, mbOK);
            return true;
        }
    // False means nothing was shown, and the caller still has to report the error.
    return false;
}

// The session is set only when a data module exists. The caller owns the procedure and still has
// to add parameters and run it.
std::unique_ptr<TZRpcClientDBStoredProc> StNewProc(QWidget *owner, const QString &name)
{
    auto sp = std::make_unique<TZRpcClientDBStoredProc>();
    sp->SetOwner(owner);
    if (Tdata_mod *dm = Tdata_mod::Instance())
        sp->SetSession(dm->GetAppSession());
    sp->SetStoredProcName(name);
    return sp;
}

void StPut(TZRpcClientDBStoredProc &proc, const char *name, TFieldType type, const QVariant &value,
           qiro::ParamType kind)
{
    const QString n = QString::fromLatin1(name);
    // Assigns the parameter as a whole, so a second put under the same name replaces type,
    // direction and value together.
    proc.ParamByName(n) = {n, type, kind, value};
}
