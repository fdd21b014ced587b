/*
 * Provides two modal dialogs: a chooser that lets the user pick one of a report's labels of type
 * N, and a read-only text window for messages. ChooseComputedLabel fills the chooser from the
 * database before each showing and hands back the picked label's id. ShowKMMessage builds its
 * window anew for each call and returns once it is closed.
 */
#include "accounting/reports/kmmessage.h"

#include "accounting/data/kmdatamodule.h"
#include "accounting/dialogs/kmdialogparts.h"
#include "accounting/reports/repwidgets.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "rpc/rpcdataset.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// Becomes null by itself when the window that owns the chooser is destroyed, so the next call
// builds a new one instead of using a dangling pointer.
QPointer<TFrmReadDate> g_chooser;

} // namespace

TFrmReadDate::TFrmReadDate(QWidget *parent) : TZForm(parent, Qt::Dialog)
{
    SetName(QStringLiteral("FrmReadDate"));
    // The chooser keeps the caption it was designed with.
    setWindowTitle(QStringLiteral("FrmReadDate"));
    auto *outer = new QVBoxLayout(this);
    ZLabel1 = new QLabel(this);
    ZLabel1->setObjectName(QStringLiteral("ZLabel1"));
    outer->addWidget(ZLabel1);
    constanscombo = new QComboBox(this);
    constanscombo->setObjectName(QStringLiteral("constanscombo"));
    constanscombo->setMinimumWidth(260);
    outer->addWidget(constanscombo);
    RepOkCancelRow(this, outer, btnOk, btnMegsem);
    btnOk->setText(QStringLiteral("OK"));
    btnMegsem->setText(QStringLiteral("Mégsem"));
    connect(btnOk, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(btnMegsem, &QAbstractButton::clicked, this, &QDialog::reject);
}

// Replaces the list with the report's labels, showing box_azonosito and carrying the id as item
// data. Ids are trimmed on both sides of the comparison, so a stored "12  " still matches a
// current "12".
void TFrmReadDate::Load(const QString &reportId, const QString &currentLabelId)
{
    constanscombo->clear();
    TKMDataModule *km = TKMDataModule::Ensure();
    auto q = KMMakeQuery(km ? km->Session() : nullptr,
                         {QStringLiteral("select k_bm98_cimke_id id, box_azonosito data from k_bm98_riport_cimke where "
                                         "rtrim(k_bm98fej_id) = rtrim(:plist_id) and label_type = 'N' order by "
                                         "box_azonosito")});
    qiro::Param *p = q->ParamByName(QStringLiteral("plist_id"));
    p->dataType = ftString;
    p->value = reportId.trimmed();
    q->Open();
    for (q->First(); !q->Eof(); q->Next())
        constanscombo->addItem(RepFieldText(q.get(), "DATA"), RepFieldText(q.get(), "ID").trimmed());
    // A combo box selects its first item by itself when filled. An id that is not in the list
    // gives -1 here, which clears that selection, so no label looks chosen by default.
    constanscombo->setCurrentIndex(constanscombo->findData(currentLabelId.trimmed()));
}

TFrmkmmessage::TFrmkmmessage(QWidget *parent) : TZForm(parent, Qt::Dialog)
{
    SetName(QStringLiteral("Frmkmmessage"));
    resize(520, 360);
    auto *outer = new QVBoxLayout(this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    outer->addWidget(Memo1, 1);
    btnBezaras = KMMakeButton(this, "btnBezaras", 0, "&Bezárás");
    btnBezaras->setDefault(true);
    outer->addWidget(btnBezaras, 0, Qt::AlignRight);
    connect(btnBezaras, &QAbstractButton::clicked, this, &QDialog::accept);
}

// An empty result means cancelled or nothing selected; the caller can't tell which.
QString ChooseComputedLabel(const QString &reportId, const QString &currentLabelId, const QString &prompt)
{
    // Kept for later use.
    if (!g_chooser)
        g_chooser = new TFrmReadDate(QApplication::activeWindow());
    g_chooser->ZLabel1->setText(prompt);
    g_chooser->Load(reportId, currentLabelId);
    // OK can be pressed with no label selected, hence the index test besides the dialog's result.
    if (g_chooser->exec() != QDialog::Accepted || g_chooser->constanscombo->currentIndex() < 0)
        return QString();
    return g_chooser->constanscombo->currentData().toString();
}

void ShowKMMessage(const QString &caption, const QString &text)
{
    TFrmkmmessage window(QApplication::activeWindow());
    window.setWindowTitle(caption.isEmpty() ? GetLangText(9200276, QStringLiteral("Üzenet")) : caption);
    window.Memo1->setPlainText(text);
    window.exec();
}
