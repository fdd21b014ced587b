/*
 * Builds the window that the touch dialogs derive from and settles how it ends. The constructor
 * stacks header, data panel and bottom band; a derived window fills p_data and adds its own bottom
 * widgets to bottomLayout. Done and the close picture each set the done flag and then accept or
 * reject, and a caller reads that flag once exec returns. ApplyFrame belongs before exec, because
 * setWindowFlags hides a window that is already on screen.
 */
#include "frontoffice/touch/touchdialog.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "frontoffice/checklists/checklistdatamod.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

bool TouchWindowsFramed()
{
    const Tchecklist_data_mod *dm = Tchecklist_data_mod::Instance();
    return dm ? dm->ShowWindowFrame : true;
}

TTouchDialog::TTouchDialog(QWidget *owner, const QString &objectName) : TZForm(owner)
{
    setObjectName(objectName);
    setModal(true);
    const QString colour = ChecklistTextColor().name();
    // A type selector also matches derived classes, so a derived window gets the border while its
    // ordinary child widgets don't.
    setStyleSheet(QStringLiteral("TTouchDialog { background: white; border: 2px solid %1; }").arg(colour));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);

    p_header = new QWidget(this);
    p_header->setObjectName(QStringLiteral("p_header"));
    auto *header = new QHBoxLayout(p_header);
    header->setContentsMargins(4, 0, 0, 0);
    l_r_header = new QLabel(p_header);
    l_r_header->setObjectName(QStringLiteral("l_r_header"));
    QFont headerFont(QStringLiteral("Arial"));
    headerFont.setPixelSize(24);
    l_r_header->setFont(headerFont);
    l_r_header->setStyleSheet(QStringLiteral("color: %1;").arg(colour));
    img_close = new QPushButton(p_header);
    img_close->setObjectName(QStringLiteral("img_close"));
    img_close->setFlat(true);
    img_close->setFixedSize(48, 48);
    img_close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    img_close->setIconSize(QSize(40, 40));
    img_close->setFocusPolicy(Qt::NoFocus);
    header->addWidget(l_r_header, 1);
    header->addWidget(img_close);
    outer->addWidget(p_header);

    p_data = new QWidget(this);
    p_data->setObjectName(QStringLiteral("p_data"));
    outer->addWidget(p_data, 1);

    p_bottom = new QWidget(this);
    p_bottom->setObjectName(QStringLiteral("p_bottom"));
    bottomLayout = new QHBoxLayout(p_bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    // The stretch comes first and keeps Done at the right edge; widgets that a derived window
    // inserts from index 0 land to the left of it.
    bottomLayout->addStretch(1);
    b_done = new TZButton(GetLangText(1526001, QStringLiteral("Kész")), p_bottom);
    b_done->setObjectName(QStringLiteral("b_done"));
    b_done->setFixedSize(200, 50);
    StyleTouchButton(b_done, 24);
    bottomLayout->addWidget(b_done);
    outer->addWidget(p_bottom);

    connect(b_done, &QPushButton::clicked, this, [this] { b_doneClick(); });
    connect(img_close, &QPushButton::clicked, this, [this] { img_closeClick(); });
}

void TTouchDialog::StyleTouchButton(QPushButton *button, int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    button->setFont(font);
    const QString colour = ChecklistTextColor().name();
    // The colour is captured by value because the sheet is built again at each toggle, after this
    // call has returned. Down gives white text, up gives the frame colour on white.
    const auto sheet = [colour](bool down) {
        return QStringLiteral(
                   "QPushButton { color: %1; background: white; border: 2px solid %2; border-radius: 4px; "
                   "} QPushButton:pressed, QPushButton:checked { color: white; background: %2; }")
            .arg(down ? QStringLiteral("white") : colour, colour);
    };
    // The first sheet follows the present state, since toggled reports only later changes.
    button->setStyleSheet(sheet(button->isChecked()));
    // Our buttons draw their caption in the text colour the style sheet gives the up
    // state: a button that stays down gets a sheet whose text is white.
    if (qobject_cast<TZButton *>(button))
        QObject::connect(button, &QPushButton::toggled, button,
                         [button, sheet](bool down) { button->setStyleSheet(sheet(down)); });
}

void TTouchDialog::ApplyFrame(bool sizeable)
{
    // Without frames the window is frameless whatever sizeable says; with frames, a window that
    // isn't sizeable gets the fixed-size border.
    Qt::WindowFlags flags = Qt::Dialog;
    if (!TouchWindowsFramed())
        flags |= Qt::FramelessWindowHint;
    else if (!sizeable)
        flags |= Qt::MSWindowsFixedSizeDialogHint;
    if (windowFlags() != flags)
        setWindowFlags(flags);
}

void TTouchDialog::b_doneClick()
{
    done = true;
    accept();
}

void TTouchDialog::img_closeClick()
{
    done = false;
    reject();
}
