#pragma once
// The framework's buttons: TZButton (push button with a translated caption and its
// accelerator drawn in PrefixColor, optionally flat with hover edges), TZBitBtn (a
// TZButton with a picture from an image list) and TZSpeedButton (a tool button with
// a drop-down menu and a modal result).

#include "base/langtext.h"

#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

class QDialog;
class TZCtrlCaption;

// A list of equally sized pictures that buttons show by index.
class TZImageList : public QObject
{
    Q_OBJECT
public:
    explicit TZImageList(QObject *parent = nullptr) : QObject(parent) {}
    void SetName(const QString &name);
    void Add(const QPixmap &image) { m_images.append(image); }
    int Count() const { return int(m_images.size()); }
    QPixmap Image(int index) const { return m_images.value(index); }

private:
    QList<QPixmap> m_images;
};

class TZButton : public QPushButton
{
    Q_OBJECT
    Q_PROPERTY(bool ExtEnabled MEMBER m_extEnabled)
    Q_PROPERTY(bool SoftDisabledAutoControl MEMBER m_softDisabledAutoControl)
    Q_PROPERTY(QString Topic MEMBER m_topic)
    Q_PROPERTY(bool UseFormTopic MEMBER m_useFormTopic)
public:
    explicit TZButton(QWidget *parent = nullptr);
    explicit TZButton(const QString &text, QWidget *parent = nullptr);

    void SetName(const QString &name);
    TZCtrlCaption *Language() const { return m_language; }
    void SetText(const QString &text);
    bool CorelLike() const { return m_corelLike; }
    void SetCorelLike(bool value);
    QColor HighliteColor() const { return m_highliteColor; }
    void SetHighliteColor(const QColor &value) { m_highliteColor = value; }
    QColor PrefixColor() const { return m_prefixColor; }
    void SetPrefixColor(const QColor &value);
    // A non-zero result ends the button's dialog with it when clicked.
    int ModalResult() const { return m_modalResult; }
    void SetModalResult(int value) { m_modalResult = value; }
    bool MouseInside() const { return m_mouseInside; }

signals:
    void OnMouseEnter();
    void OnMouseLeave();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    // The caption area after the face was drawn; TZBitBtn places its picture in it.
    virtual void DrawContent(QPainter &painter, const QRect &area);
    void drawCaption(QPainter &painter, const QRect &area, int flags = Qt::AlignCenter);

private:
    void init();
    void buttonClicked();

    TZCtrlCaption *m_language;
    bool m_corelLike = false;
    QColor m_highliteColor;
    QColor m_prefixColor = Qt::red;
    int m_modalResult = 0;
    bool m_mouseInside = false;
    bool m_highlighted = false;
    QColor m_savedColor;
    bool m_extEnabled = false;
    bool m_softDisabledAutoControl = true;
    QString m_topic;
    bool m_useFormTopic = false;
};

class TZBitBtn : public TZButton
{
    Q_OBJECT
public:
    enum TButtonLayout
    {
        blGlyphLeft,
        blGlyphRight,
        blGlyphTop,
        blGlyphBottom
    };

    using TZButton::TZButton;

    TZImageList *Images() const { return m_images; }
    void SetImages(TZImageList *images);
    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int value);
    TButtonLayout Layout() const { return m_layout; }
    void SetLayout(TButtonLayout value);
    int Spacing() const { return m_spacing; }
    void SetSpacing(int value);
    // Where picture and caption go in a client area of that size; an empty picture
    // rectangle when the button shows no picture.
    void PlaceContent(const QRect &area, QRect &imageRect, QRect &captionRect) const;

protected:
    void DrawContent(QPainter &painter, const QRect &area) override;

private:
    bool hasImage() const;

    QPointer<TZImageList> m_images;
    int m_imageIndex = -1;
    TButtonLayout m_layout = blGlyphLeft;
    int m_spacing = 4;
};

class TZSpeedButton : public QToolButton
{
    Q_OBJECT
    Q_PROPERTY(bool ExtEnabled MEMBER m_extEnabled)
    Q_PROPERTY(bool SoftDisabledAutoControl MEMBER m_softDisabledAutoControl)
    Q_PROPERTY(QString Topic MEMBER m_topic)
    Q_PROPERTY(bool UseFormTopic MEMBER m_useFormTopic)
public:
    enum TDropDownMenuPosition
    {
        dmpBottom,
        dmpRight
    };

    explicit TZSpeedButton(QWidget *parent = nullptr);

    void SetName(const QString &name);
    TZCtrlCaption *Language() const { return m_language; }
    QMenu *DropDownMenu() const { return m_dropDownMenu; }
    void SetDropDownMenu(QMenu *menu) { m_dropDownMenu = menu; }
    TDropDownMenuPosition MenuPosition() const { return m_menuPosition; }
    void SetMenuPosition(TDropDownMenuPosition value) { m_menuPosition = value; }
    int ModalResult() const { return m_modalResult; }
    void SetModalResult(int value) { m_modalResult = value; }
    QColor HighliteColor() const { return m_highliteColor; }
    void SetHighliteColor(const QColor &value) { m_highliteColor = value; }
    // Where the drop-down menu opens, in the button's coordinates.
    QPoint MenuAnchor() const;

signals:
    void OnMouseEnter();
    void OnMouseLeave();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    virtual void Click();

private:
    TZCtrlCaption *m_language;
    QPointer<QMenu> m_dropDownMenu;
    TDropDownMenuPosition m_menuPosition = dmpBottom;
    int m_modalResult = 0;
    QColor m_highliteColor = Qt::blue;
    bool m_highlighted = false;
    QColor m_savedColor;
    bool m_droppingDown = false;
    bool m_extEnabled = false;
    bool m_softDisabledAutoControl = true;
    QString m_topic;
    bool m_useFormTopic = false;
};

class QHBoxLayout;

// Marks a button that leaves its window without taking anything in it ("Mégsem", "Cancel"): a
// field holding a text it cannot take lets the focus go to such a button, so the window can
// always be left without mending the text first.
void MarkCancelButton(QAbstractButton *button);
// A marked button, the rejecting button of a button box, or a button captioned as the
// session's cancel button ("Mégsem", "Mégse", "Cancel" or their translations): windows build
// most of their cancel buttons one by one, and each must let its window be left.
bool IsCancelButton(const QWidget *widget);
// Gives the focus to a window's button before it acts, as a click does, so that the field left
// takes what it holds; false when that field refused its text and kept the focus, and the
// button must not act on what the field held before.
bool FocusButtonToAct(QAbstractButton *button);

// The "Ok" (text 1000035, default, accepts) and "Cancel" (text 1000036, rejects) buttons
// of a chooser window, right-aligned in a row for the window's layout. The buttons are
// named b_ok and b_cancel; the cancel button is marked as one.
QHBoxLayout *CreateOkCancelRow(QDialog *window, TZButton **ok, TZButton **cancel);

// A button of a window, named for the window's code, that does not take Enter from
// the window (the window's own keys decide what Enter does).
template <class Button = TZButton>
Button *NamedButton(QWidget *parent, const char *name, const QString &text)
{
    auto *button = new Button(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}
// The same with the caption of a text id (defaultText, in UTF-8, where it has none).
template <class Button = TZButton>
Button *NamedButton(QWidget *parent, const char *name, int textId, const char *defaultText)
{
    return NamedButton<Button>(parent, name, GetLangText(textId, QString::fromUtf8(defaultText)));
}
