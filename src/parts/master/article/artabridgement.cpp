/*
 * Merges one part into another: the kept part is fixed by the caller, the part to go is chosen in
 * the article window, and a server procedure does the merge. The fields show texts, while the
 * merge works on ids, so the source id is reset whenever its number is typed over and set again by
 * a choice. Ok checks that id, asks about differing statistical codes and closes the window after
 * the server has accepted.
 */
#include "parts/master/article/artabridgement.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "parts/core/partmerge.h"
#include "parts/master/article/articleform.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

QString mgText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

} // namespace

Tart_abridgement_frm::Tart_abridgement_frm(const TPartMergeArgs &args, QWidget *owner)
    : TZForm(owner), m_keptId(args.keptPartId), m_groupId(args.partGroupId), m_supplierId(args.defaultSupplierId)
{
    SetName(QStringLiteral("art_abridgement_frm"));
    setWindowTitle(mgText(1010616, "Összevezetés"));
    const auto edit = [this](const char *name, bool readOnly) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(readOnly);
        return e;
    };
    ceTarget = edit("ceTarget", true);
    mTarget = edit("mTarget", true);
    ceSource = edit("ceSource", false);
    mSource = edit("mSource", true);
    b_source = NamedButton<TZButton>(this, "b_source", 1057027, "...");
    bOk = NamedButton<TZButton>(this, "bOk", 1004743, "Összevezet");
    bCancel = NamedButton<TZButton>(this, "bCancel", 1005022, "Mégsem");
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(mgText(1005896, "Megmaradó cikk"), this), 0, 0);
    grid->addWidget(ceTarget, 0, 1);
    grid->addWidget(mTarget, 0, 2);
    grid->addWidget(new QLabel(mgText(1101228, "Törlendő cikk"), this), 1, 0);
    grid->addWidget(ceSource, 1, 1);
    grid->addWidget(mSource, 1, 2);
    grid->addWidget(b_source, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bOk);
    buttons->addWidget(bCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    ceTarget->setText(args.keptNumber);
    mTarget->setText(args.keptName);
    // The starting number and name are search criteria, not a choice: the source id is still 0, so
    // Ok refuses until a part has been picked in the article window.
    ceSource->setText(args.numberCriterion);
    mSource->setText(args.nameCriterion);

    const auto guarded = [this](const std::function<void()> &work) {
        try {
            work();
        } catch (const Exception &e) {
            TZAppEventsList::HandleException(this, e);
        }
    };
    connect(ceSource, &QLineEdit::textEdited, this, [this] {
        // textEdited comes from typing and not from setText, so the number chooseSource writes
        // does not wipe the id it has just stored.
        m_sourceId = 0;
        mSource->clear();
    });
    connect(ceSource, &QLineEdit::editingFinished, this, [this, guarded] {
        // Leaving the field with a typed number but no chosen part opens the chooser. When the
        // focus went to Cancel it must not, or the user could not leave without passing through
        // it.
        if (m_sourceId == 0 && !ceSource->text().trimmed().isEmpty() && !bCancel->hasFocus())
            guarded([this] { chooseSource(); });
    });
    connect(b_source, &QPushButton::clicked, this, [this, guarded] { guarded([this] { chooseSource(); }); });
    connect(bOk, &QPushButton::clicked, this, [this, guarded] { guarded([this] { bOkClick(); }); });
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void Tart_abridgement_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (ceSource->isEnabled())
        ceSource->setFocus();
}

// Opens the article window with the present texts as criteria. It hands back the id and fills
// outNumber and outName; 0 means nothing was chosen, and an earlier choice then stays as it was.
void Tart_abridgement_frm::chooseSource()
{
    TArticleWindowArgs args;
    args.owner = this;
    args.number = ceSource->text().trimmed();
    args.name = mSource->text().trimmed();
    args.partId = m_sourceId;
    args.partGroupId = m_groupId;
    args.captionTextId = 1002271;
    args.supplierId = m_supplierId;
    const int id = ShowArticleWindow(args);
    if (id <= 0)
        return;
    m_sourceId = id;
    ceSource->setText(args.outNumber);
    mSource->setText(args.outName);
}

// Builds one text per statistical code of the part, the type's name followed by the code. Both
// parts' lists are made by the same query, so StatcodeMismatches can compare them as texts.
QStringList Tart_abridgement_frm::statcodes(int partId) const
{
    QStringList out;
    for (const QVariantMap &row : RegisterQueryRows(
             QStringLiteral("select nvl(paramsname('STATCODE_TYPE', 3, u.statcodetype_id), t.name) || ' ' || "
                            "u.statcode_id entry from article_statcode s, user_statcode u, statcode_type t where "
                            "s.art_id = :partid and u.statcode_id = s.statcode_id and t.statcodetype_id = "
                            "u.statcodetype_id order by u.statcodetype_id, u.statcode_id"),
             {{QStringLiteral("partid"), partId}}))
        out << row.value(QStringLiteral("ENTRY")).toString();
    return out;
}

void Tart_abridgement_frm::bOkClick()
{
    if (m_sourceId <= 0) {
        AppMessageDlg(mgText(1005380, "Nincs kiválasztva összevezetendő!"), mtWarning, mbOK);
        if (ceSource->isEnabled())
            ceSource->setFocus();
        return;
    }
    if (m_sourceId == m_keptId) {
        AppMessageDlg(mgText(1003435, "Duplicate part"), mtWarning, mbOK);
        if (ceSource->isEnabled())
            ceSource->setFocus();
        return;
    }
    const QString question = mgText(1002284, "Stat. code mismatch - continue merge?");
    // The question comes once per type reported as differing, with No as the default button. The
    // first answer other than Yes ends the merge before anything has been sent.
    for (const QString &type : StatcodeMismatches(statcodes(m_keptId), statcodes(m_sourceId)))
        if (AppMessageDlg(StatcodeMismatchQuestion(question, type), mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
            return;
    try {
        // The order of the ids decides which part survives: art1 is kept, art2 is merged into it.
        // Swapping them would delete the part the caller wanted to keep.
        RunRegisterProc(QStringLiteral("part_osszevon"), {{QStringLiteral("art1"), m_keptId},
                                                          {QStringLiteral("art2"), m_sourceId},
                                                          {QStringLiteral("pst"), mgText(1002267, "Összevonás")}});
    } catch (const Exception &e) {
        // The known refusals get their own message and leave the window open for another choice.
        // Other codes are rethrown and reach the handler around the button's click.
        const int code = Tdata_mod::ExtractOraErrorCode(e.Message());
        switch (code) {
        case -20900:
            Tdata_mod::ShowOraErrorFormatted(e.Message(), code, 1000996, QStringLiteral("%s"));
            return;
        case -20345:
            AppMessageDlg(mgText(1013013, "A cikkek nem vonhatók össze."), mtWarning, mbOK);
            return;
        case -20122:
            Tdata_mod::ShowOraErrorFormatted(e.Message(), code, 1011361, QStringLiteral("%s"));
            return;
        case -20100:
            AppMessageDlg(mgText(1011476, "Zárás megsértése"), mtWarning, mbOK);
            return;
        default:
            throw;
        }
    }
    accept();
}

bool OpenPartMerge(const TPartMergeArgs &args)
{
    Tart_abridgement_frm w(args, args.owner ? args.owner : QApplication::activeWindow());
    return w.exec() == QDialog::Accepted;
}
