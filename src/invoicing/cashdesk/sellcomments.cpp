/*
 * Builds and runs a modal editor for one row and sends the edited fields to the server when OK is
 * pressed. The row type given to the constructor settles which widgets show, and the same test on
 * the stored type picks the stored procedure, so the two must stay in step. The change flag links
 * both halves: user edits set it and the OK handler makes no call without it. EditSellComment
 * wraps the dialog and passes two separate results back, the way it was closed and whether the
 * save went through.
 */
#include "invoicing/cashdesk/sellcomments.h"

#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "framework/ui/globaldata.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/shellmessages_p.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// An empty text reaches the server as null.
QVariant scText(const QString &text)
{
    // An invalid QVariant stands for null, so clearing a field clears the stored value instead of
    // saving an empty string.
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

Tsell_comments_frm::Tsell_comments_frm(int id, int type, const QString &optionCode, const QString &optionName,
                                       const QString &footer, double gross, double net, const QString &value,
                                       const QString &description, QWidget *owner)
    : TZForm(owner), m_id(id), m_type(type)
{
    SetName(QStringLiteral("sell_comments_frm"));
    setWindowTitle(GetLangText(0, QStringLiteral("Számla megjegyzés")));
    const auto edit = [&](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(60);
        return e;
    };
    auto *typeEdit = new TZEdit(this);
    typeEdit->setObjectName(QStringLiteral("e_type"));
    typeEdit->setMaxLength(60);
    typeEdit->SetSoftDisabled(true);
    // The type field only shows the description, so tabbing and clicking pass it by.
    typeEdit->setFocusPolicy(Qt::NoFocus);
    e_type = typeEdit;
    e_value = edit("e_value");
    e_code = edit("e_code");
    e_memo = new QPlainTextEdit(this);
    e_memo->setObjectName(QStringLiteral("e_memo"));
    // The footer and the option name hold at most 1024 characters.
    qiro::masterdata::LimitMemoLength(e_memo, 1024);
    e_netto = new TZCurrencyEdit(this);
    e_netto->setObjectName(QStringLiteral("e_netto"));
    e_netto->SetDisplayFormat(QStringLiteral("#0.00"));
    e_brutto = new TZCurrencyEdit(this);
    e_brutto->setObjectName(QStringLiteral("e_brutto"));
    e_brutto->SetDisplayFormat(QStringLiteral("#0.00"));
    l_code = new QLabel(GetLangText(0, QStringLiteral("Kód")), this);
    l_netto = new QLabel(GetLangText(0, QStringLiteral("Nettó érték")), this);
    l_brutto = new QLabel(GetLangText(0, QStringLiteral("Bruttó érték")), this);
    bOk = new QPushButton(GetLangText(0, QStringLiteral("OK")), this);
    bOk->setObjectName(QStringLiteral("bOk"));
    bOk->setDefault(true);
    b_cancel = new QPushButton(GetLangText(0, QStringLiteral("Mégsem")), this);
    b_cancel->setObjectName(QStringLiteral("b_cancel"));
    auto *form = new QFormLayout;
    form->addRow(GetLangText(0, QStringLiteral("Típus")), e_type);
    form->addRow(GetLangText(0, QStringLiteral("Érték")), e_value);
    form->addRow(l_code, e_code);
    form->addRow(GetLangText(0, QStringLiteral("Megjegyzés")), e_memo);
    form->addRow(l_netto, e_netto);
    form->addRow(l_brutto, e_brutto);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bOk);
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // Wide enough for a 60-character value and a footer line.
    setMinimumWidth(420);

    // These three are filled for every type. A vehicle option then replaces the memo text with its
    // own name, so the footer does not show there.
    e_type->setText(description);
    e_memo->setPlainText(footer);
    e_value->setText(value);
    if (type < 1) {
        // A vehicle option: its code, name and prices.
        e_value->hide();
        form->labelForField(e_value)->hide();
        e_code->setText(optionCode);
        e_memo->setPlainText(optionName);
        e_netto->SetValue(net);
        e_brutto->SetValue(gross);
    } else {
        // The labels are hidden together with their fields, otherwise the form would keep captions
        // with nothing beside them.
        for (QWidget *w : std::initializer_list<QWidget *>{l_code, e_code, l_netto, e_netto, l_brutto, e_brutto})
            w->hide();
        // The footer types edit their footer text, every other type its value.
        QWidget *hidden = type == 28 || type == 35 ? static_cast<QWidget *>(e_value) : e_memo;
        hidden->hide();
        form->labelForField(hidden)->hide();
        // The height is taken after the hiding, because a Qt layout leaves hidden widgets out of
        // its size hint. The extra is 44 pixels for types 28 and 35 and 100 for the others.
        resize(width(), sizeHint().height() + (type == 28 || type == 35 ? 44 : 100));
    }
    // Connected only after the fields are filled: textChanged of the memo also fires on
    // setPlainText, so an earlier connection would mark an untouched row as changed. The line
    // edits use textEdited, which reports user input only.
    const auto changed = [this] { m_changed = true; };
    for (QLineEdit *e : {e_value, e_code, static_cast<QLineEdit *>(e_netto), static_cast<QLineEdit *>(e_brutto)})
        connect(e, &QLineEdit::textEdited, this, changed);
    connect(e_memo, &QPlainTextEdit::textChanged, this, changed);
    connect(bOk, &QPushButton::clicked, this, &Tsell_comments_frm::bOkClick);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_changed = false;
}

// The dialog is accepted on every path that ends normally, with nothing changed, without a session
// and after a database error too. Only m_saved tells a stored change from these.
void Tsell_comments_frm::bOkClick()
{
    m_saved = false;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (m_changed && dm && dm->GetAppSession()) {
        TZRpcClientDBStoredProc sp;
        sp.SetSession(dm->GetAppSession());
        if (m_type >= 1) {
            sp.SetStoredProcName(QStringLiteral("update_invoice_comments"));
            sp.ParamByName(QStringLiteral("pID")).value = m_id;
            // Both texts are sent although one editor is hidden. The hidden one still holds what
            // the constructor loaded, so a footer of type 28 goes back with its value beside it.
            sp.ParamByName(QStringLiteral("pVALUE")).value = scText(e_value->text());
            sp.ParamByName(QStringLiteral("pFOOTER")).value = scText(e_memo->toPlainText());
        } else {
            sp.SetStoredProcName(QStringLiteral("update_inv_comments_vhc_opt"));
            sp.ParamByName(QStringLiteral("pakt_id")).value = m_id;
            sp.ParamByName(QStringLiteral("poption_code")).value = scText(e_code->text());
            sp.ParamByName(QStringLiteral("poption_name")).value = scText(e_memo->toPlainText());
            sp.ParamByName(QStringLiteral("poption_price_ne")).value = e_netto->Value();
            sp.ParamByName(QStringLiteral("poption_price_br")).value = e_brutto->Value();
        }
        try {
            sp.ExecProc();
            m_saved = true;
        } catch (const EZClientDBError &) {
            // Only the client database error is handled here; the message is shown and m_saved
            // stays false. Any other exception leaves the handler before accept.
            qiro::detail::ShowShellMessage(GetLangText(1001098, QString()));
        }
    }
    accept();
}

bool EditSellComment(bool &saved, int id, int type, const QString &optionCode, const QString &optionName,
                     const QString &footer, double gross, double net, const QString &value,
                     const QString &description)
{
    Tsell_comments_frm form(id, type, optionCode, optionName, footer, gross, net, value, description,
                            QApplication::activeWindow());
    // exec blocks until the dialog closes. Cancel gives false for both results; OK on an unchanged
    // row gives true with saved false.
    const bool ok = form.exec() == QDialog::Accepted;
    saved = ok && form.Saved();
    return ok;
}
