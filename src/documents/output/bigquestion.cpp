#include "documents/output/bigquestion.h"

#include "base/langtext.h"
#include "controls/zmessagedlg.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include <cmath>

namespace {

constexpr int bqLineTop = 20, bqLineHeight = 20, bqButtonHeight = 25, bqButtonWidth = 75, bqWidth = 420;

QString bqText(int id, const QString &text)
{
    return id != 0 ? GetLangText(id, text) : text;
}

} // namespace

Tbigqfrm::Tbigqfrm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("bigqfrm"));
    // Captioned as the program's other questions are, not with an old product name.
    setWindowTitle(DlgTypeCaption(mtConfirmation));
    bevel_top = new QFrame(this);
    bevel_top->setObjectName(QStringLiteral("bevel_top"));
    bevel_top->setFrameShape(QFrame::Box);
    bevel_bottom = new QFrame(this);
    bevel_bottom->setObjectName(QStringLiteral("bevel_bottom"));
    bevel_bottom->setFrameShape(QFrame::HLine);
    QLabel **labels[] = {&ZLabel1, &ZLabel2, &ZLabel3};
    for (int i = 0; i < 3; ++i) {
        *labels[i] = new QLabel(this);
        (*labels[i])->setObjectName(QStringLiteral("ZLabel%1").arg(i + 1));
        (*labels[i])->setGeometry(10, bqLineTop + i * bqLineHeight, bqWidth - 20, bqLineHeight);
    }
    QPushButton **buttons[] = {&ZButton1, &ZButton2, &ZButton3};
    for (int i = 0; i < 3; ++i) {
        *buttons[i] = new QPushButton(this);
        (*buttons[i])->setObjectName(QStringLiteral("ZButton%1").arg(i + 1));
        (*buttons[i])->setAutoDefault(false);
        (*buttons[i])->setGeometry(0, bqLineTop + 3 * bqLineHeight + 20, bqButtonWidth, bqButtonHeight);
        (*buttons[i])->hide();
        connect(*buttons[i], &QPushButton::clicked, this, [this, i] { press(i); });
    }
    resize(bqWidth, bqLineTop + 3 * bqLineHeight + 20 + bqButtonHeight + 20);
}

void Tbigqfrm::press(int button)
{
    chosen = results[button];
    done(QDialog::Accepted);
}

void Tbigqfrm::SetLines(const QString &l1, const QString &l2, const QString &l3, bool b1, bool b2, bool b3)
{
    QLabel *labels[] = {ZLabel1, ZLabel2, ZLabel3};
    const QString texts[] = {l1, l2, l3};
    const bool bold[] = {b1, b2, b3};
    for (int i = 0; i < 3; ++i) {
        QLabel *l = labels[i];
        QFont f = l->font();
        f.setBold(bold[i]);
        l->setFont(f);
        if (texts[i].isEmpty()) {
            l->hide();
            continue;
        }
        l->setText(texts[i]);
        l->setWordWrap(true);
        const int needed = l->heightForWidth(l->width());
        if (needed > l->height()) {
            // A long line grows: what is below it moves down, the window grows.
            const int growth = needed - l->height();
            l->resize(l->width(), needed);
            for (int j = i + 1; j < 3; ++j)
                labels[j]->move(labels[j]->x(), labels[j]->y() + growth);
            for (QPushButton *b : {ZButton1, ZButton2, ZButton3})
                b->move(b->x(), b->y() + growth);
            resize(width(), height() + growth);
        }
    }
    // A missing third, then second line gives its height back.
    for (int i = 2; i >= 1; --i) {
        if (!labels[i]->isHidden())
            continue;
        for (QPushButton *b : {ZButton1, ZButton2, ZButton3})
            b->move(b->x(), b->y() - labels[i]->height());
        resize(width(), height() - labels[i]->height());
    }
}

void Tbigqfrm::SetButtons(const QString &left, const QString &centre, const QString &right)
{
    QPushButton *buttons[] = {ZButton1, ZButton2, ZButton3};
    const QString texts[] = {left, centre, right};
    for (int i = 0; i < 3; ++i) {
        QPushButton *b = buttons[i];
        if (texts[i].isEmpty()) {
            b->hide();
            b->resize(0, b->height());
            continue;
        }
        b->setText(texts[i]);
        b->setEnabled(true);
        b->show();
        const int textWidth = QFontMetrics(b->font()).horizontalAdvance(texts[i]) + 16;
        if (textWidth > b->width())
            b->resize(textWidth, b->height());
    }
}

void Tbigqfrm::ArrangeRow()
{
    int needed = 20;
    if (!ZButton1->isHidden())
        needed = ZButton1->width() + 40;
    if (!ZButton2->isHidden())
        needed += ZButton2->width() + 20;
    if (!ZButton3->isHidden())
        needed += ZButton3->width() + 20;
    const int y = ZButton1->y();
    if (width() < needed) {
        resize(needed, height());
        ZButton1->move(20, y);
        ZButton2->move(ZButton1->x() + ZButton1->width() + 20, y);
        ZButton3->move(ZButton2->x() + ZButton2->width() + 20, y);
    } else {
        ZButton2->move(int(std::nearbyint(width() / 2.0 - ZButton2->width() / 2.0)), y);
        ZButton1->move(ZButton2->x() - 20 - ZButton1->width(), y);
        ZButton3->move(ZButton2->x() + ZButton2->width() + 20, y);
    }
    bevel_top->setGeometry(1, 5, width() - 2, ZButton1->y() - 15);
    for (QLabel *l : {ZLabel1, ZLabel2, ZLabel3}) {
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        l->setGeometry(10, l->y(), width() - 20, l->height());
    }
    bevel_bottom->setGeometry(1, y + ZButton1->height() + 5, width() - 2, 2);
}

void Tbigqfrm::showEvent(QShowEvent *e)
{
    TZForm::showEvent(e);
    ArrangeRow();
    QPushButton *buttons[] = {ZButton1, ZButton2, ZButton3};
    if (focusedButton >= 1 && focusedButton <= 3) {
        QPushButton *b = buttons[focusedButton - 1];
        if (!b->isHidden() && b->isEnabled()) {
            b->setDefault(true);
            b->setFocus();
        }
    }
}

int BigQuestionText(QWidget *owner, const QString &line1, const QString &line2, const QString &line3, bool bold1,
                    bool bold2, bool bold3, const QString &left, const QString &centre, const QString &right,
                    int leftResult, int centreResult, int rightResult, int focused)
{
    Tbigqfrm w(owner);
    w.SetLines(line1, line2, line3, bold1, bold2, bold3);
    w.results[0] = leftResult;
    w.results[1] = centreResult;
    w.results[2] = rightResult;
    w.focusedButton = focused;
    w.SetButtons(left, centre, right);
    w.exec();
    return w.chosen;
}

int BigQuestion(QWidget *owner, int line1Id, int line2Id, int line3Id, bool bold1, bool bold2, bool bold3,
                int leftId, int centreId, int rightId, int leftResult, int centreResult, int rightResult,
                int focused, const QString &line1, const QString &line2, const QString &line3)
{
    return BigQuestionText(owner, bqText(line1Id, line1), bqText(line2Id, line2), bqText(line3Id, line3), bold1,
                           bold2, bold3, leftId ? GetLangText(leftId, QString()) : QString(),
                           centreId ? GetLangText(centreId, QString()) : QString(),
                           rightId ? GetLangText(rightId, QString()) : QString(), leftResult, centreResult,
                           rightResult, focused);
}

// The question's own wording where the language data lacks it: a question without
// buttons could never be answered.
int AskDiscardTempVoucher(QWidget *owner)
{
    return BigQuestionText(
        owner, bqText(1003570, QStringLiteral("A bizonylat ideiglenes bizonylatként van tárolva. Eldobja?")),
        bqText(1003571, QStringLiteral("Igen: az ideiglenes bizonylat törlése, Nem: megtartása")),
        bqText(1003572, QStringLiteral("Mégsem: vissza a bizonylathoz")), false, true, true,
        bqText(1003568, QStringLiteral("Igen")), bqText(1003567, QStringLiteral("Nem")),
        bqText(1003569, QStringLiteral("Mégsem")), 6, 7, 2, 3);
}

int AskDiscardTempVoucherShort(QWidget *owner)
{
    return BigQuestionText(
        owner, bqText(1003570, QStringLiteral("A bizonylat ideiglenes bizonylatként van tárolva. Eldobja?")), QString(),
        QString(), false, false, false, bqText(1003568, QStringLiteral("Igen")), bqText(1003567, QStringLiteral("Nem")),
        bqText(1003569, QStringLiteral("Mégsem")), 6, 7, 2, 3);
}
