/*
 * Lets the user pick one of two names for a labour code and returns the picked text.
 * ChooseLaborName builds the dialog, runs it modally and calls Chosen once it was accepted. Chosen
 * does more than read: for one of the two lasting options it also replaces the stored name in the
 * database, so it belongs after OK and not in a preview.
 */
#include "repairorder/jobs/laborname.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "shell/datamod.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace qiro::workshop;

namespace {

QString lnText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

QRadioButton *lnOption(QWidget *parent, const char *name, const char *text, QButtonGroup *group)
{
    auto *b = new QRadioButton(lnText(0, text), parent);
    b->setObjectName(QLatin1String(name));
    group->addButton(b);
    return b;
}

} // namespace

Tlaborname_choose_frm::Tlaborname_choose_frm(int labourId, const QString &first, const QString &second,
                                             QWidget *owner)
    : TZForm(owner), m_labourId(labourId)
{
    SetName(QStringLiteral("laborname_choose_frm"));
    setWindowTitle(lnText(0, "Norma megnevezés választás"));
    // One group over both pairs: choosing an option of one name clears the other pair.
    auto *options = new QButtonGroup(this);
    auto *main = new QVBoxLayout(this);
    // Builds one name box and hands its controls back through the reference parameters, so both
    // pairs get the same layout and join the same button group.
    const auto block = [&](QLineEdit *&edit, const char *editName, const QString &text, QRadioButton *&actual,
                           const char *actualName, QRadioButton *&always, const char *alwaysName) {
        auto *box = new QGroupBox(this);
        auto *layout = new QVBoxLayout(box);
        edit = new QLineEdit(text, box);
        edit->setObjectName(QLatin1String(editName));
        edit->setReadOnly(true);
        actual = lnOption(box, actualName, "Az aktuális maunkalkapra kiválaszt", options);
        always = lnOption(box, alwaysName, "Továbbiakban csak ezt alkalmazzuk", options);
        layout->addWidget(edit);
        layout->addWidget(actual);
        layout->addWidget(always);
        main->addWidget(box);
    };
    block(e_name1, "e_name1", first, rb_actual1, "rb_actual1", rb_always1, "rb_always1");
    block(e_name2, "e_name2", second, rb_actual2, "rb_actual2", rb_always2, "rb_always2");
    // One option is checked from the start, and the exclusive group then keeps exactly one
    // checked, so Chosen needs no branch for an empty choice.
    rb_actual1->setChecked(true);
    b_ok = WsButton(this, "b_ok", 0, QStringLiteral("OK"));
    main->addWidget(b_ok, 0, Qt::AlignRight);
    connect(b_ok, &QPushButton::clicked, this, &QDialog::accept);
}

QString Tlaborname_choose_frm::Chosen()
{
    // Testing the first pair is enough: when neither of its options is checked, the choice lies in
    // the second. With rb_always2 checked, firstName is false and the text of e_name2 is taken.
    const bool firstName = rb_actual1->isChecked() || rb_always1->isChecked();
    const QString name = firstName ? e_name1->text() : e_name2->text();
    // A labour id of 0 or less has no code to store the name under; the chosen name is still
    // returned for the current use.
    if ((rb_always1->isChecked() || rb_always2->isChecked()) && m_labourId > 0) {
        Tdata_mod *dm = Tdata_mod::Instance();
        // Language 1 stands in when there is no data module or its default language id is not
        // positive.
        const int language = dm && dm->DefaultLanguageData().language_id > 0 ? dm->DefaultLanguageData().language_id : 1;
        // Either way the chosen name is the code's name and no alternative is kept.
        WsExec(QStringLiteral("delete from labour_name where lab_id = :labid and lang_id = :langid"),
               {{QStringLiteral("labid"), m_labourId}, {QStringLiteral("langid"), language}});
        // The delete has to come first: it clears the rows of this labour code in this language,
        // so the insert leaves a single one. Names in other languages stay untouched.
        WsExec(QStringLiteral("insert into labour_name (lab_id, lang_id, description, qualifier) values (:labid, "
                              ":langid, :name, null)"),
               {{QStringLiteral("labid"), m_labourId}, {QStringLiteral("langid"), language}, {QStringLiteral("name"), name}});
    }
    return name;
}

QString ChooseLaborName(QWidget *owner, int labourId, const QString &first, const QString &second)
{
    Tlaborname_choose_frm w(labourId, first, second, owner ? owner : QApplication::activeWindow());
    w.exec();
    // OK is the only way out; closing the window otherwise keeps the preset first name.
    return w.result() == QDialog::Accepted ? w.Chosen() : first;
}
