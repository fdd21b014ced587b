#pragma once
// The framework's captioned controls: label, check box, radio button, group box,
// panel and radio group. Each owns a caption link (Language); the accelerator
// character is painted in PrefixColor; check boxes and radio groups show the
// required-field mark in their text colour.

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>
#include <QUrl>
#include <functional>

#include "controls/requiredfield.h"
#include "controls/zcontrolbehavior.h"

class TZCtrlCaption;
class TZCtrlStrings;
class TZRadioGroup;

class TZLabel : public QLabel, public TZControlBehavior
{
    Q_OBJECT
    Q_PROPERTY(bool ExtEnabled READ ExtEnabled WRITE SetExtEnabled)
    QIRO_TOPIC_PROPERTIES
public:
    explicit TZLabel(QWidget *parent = nullptr);
    explicit TZLabel(const QString &text, QWidget *parent = nullptr);

    TZCtrlCaption *Language() const { return m_language; }
    // Sets the caption; the link takes it as its text.
    void SetText(const QString &text);
    QWidget *FocusControl() const { return buddy(); }
    // Also makes this label the highlighted label of the control.
    void SetFocusControl(QWidget *control);
    bool UseLink() const { return m_useLink; }
    void SetUseLink(bool value);
    QString Link() const { return m_link; }
    void SetLink(const QString &value) { m_link = value; }
    QFont LinkFont() const { return m_linkFont; }
    void SetLinkFont(const QFont &font, const QColor &color);
    QColor PrefixColor() const { return m_prefixColor; }
    void SetPrefixColor(const QColor &value);

    // The address the link opens: "https://" in front of a link without a scheme;
    // only http, https and mailto are opened (an empty QUrl otherwise).
    static QUrl NormalizedLink(const QString &link);

signals:
    void OnClick();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    // A label has no enabled look of its own: ExtEnabled only repaints it.
    void ApplyEnabled(bool) override { update(); }

private:
    void init();

    TZCtrlCaption *m_language;
    bool m_useLink = false;
    QString m_link;
    QFont m_linkFont;
    QColor m_linkColor = Qt::blue;
    bool m_hovered = false;
    QFont m_savedFont;
    QPalette m_savedPalette;
    QColor m_prefixColor = Qt::red;
    bool m_pressed = false;
};

class TZCheckBox : public QCheckBox, public TZControlBehavior
{
    Q_OBJECT
    QIRO_EXTKEYS_PROPERTIES
    QIRO_CONTROL_PROPERTIES
public:
    explicit TZCheckBox(QWidget *parent = nullptr);
    explicit TZCheckBox(const QString &text, QWidget *parent = nullptr);

    TZCtrlCaption *Language() const { return m_language; }
    void SetText(const QString &text);
    QColor PrefixColor() const { return m_prefixColor; }
    void SetPrefixColor(const QColor &value);
    TZCheckBoxRequiredField *Required() const { return m_required; }
    // The colour the accelerator is drawn in now: the window-text colour while the
    // text shows the empty-required mark.
    QColor ShownPrefixColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void init();

    TZCtrlCaption *m_language;
    QColor m_prefixColor = Qt::red;
    TZCheckBoxRequiredField *m_required;
};

class TZRadioButton : public QRadioButton, public TZControlBehavior
{
    Q_OBJECT
    QIRO_EXTKEYS_PROPERTIES
    QIRO_CONTROL_PROPERTIES
public:
    explicit TZRadioButton(QWidget *parent = nullptr);

    // None on the buttons of a radio group.
    TZCtrlCaption *Language() const { return m_language; }
    void SetText(const QString &text);
    QColor PrefixColor() const { return m_prefixColor; }
    void SetPrefixColor(const QColor &value);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    TZCtrlCaption *m_language = nullptr;
    QColor m_prefixColor = Qt::red;
};

class TZGroupBox : public QGroupBox, public TZControlBehavior
{
    Q_OBJECT
    QIRO_ENABLING_PROPERTIES
    QIRO_CONTROL_PROPERTIES
public:
    explicit TZGroupBox(QWidget *parent = nullptr);
    explicit TZGroupBox(const QString &title, QWidget *parent = nullptr);
    ~TZGroupBox() override;

    TZCtrlCaption *Language() const { return m_language; }
    void SetText(const QString &text);
    QColor PrefixColor() const { return m_prefixColor; }
    void SetPrefixColor(const QColor &value);
    QFont HighliteFont() const { return m_highliteFont; }
    void SetHighliteFont(const QFont &font, const QColor &color);
    // The active control lies inside the box.
    bool Highlighted() const { return m_highlighted; }

protected:
    void paintEvent(QPaintEvent *event) override;
    virtual bool UsesHighliteFont() const { return true; }
    virtual void FocusLeft() {}

private:
    void init();
    void focusChanged(QWidget *old, QWidget *now);

    TZCtrlCaption *m_language;
    QColor m_prefixColor = Qt::red;
    QFont m_highliteFont;
    QColor m_highliteColor = Qt::blue;
    bool m_highlighted = false;
};

class TZPanel : public QFrame, public TZControlBehavior
{
    Q_OBJECT
    Q_PROPERTY(QString text READ Text WRITE SetText)
    QIRO_ENABLING_PROPERTIES
    QIRO_CONTROL_PROPERTIES
public:
    explicit TZPanel(QWidget *parent = nullptr);

    TZCtrlCaption *Language() const { return m_language; }
    QString Text() const { return m_text; }
    void SetText(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TZCtrlCaption *m_language;
    QString m_text;
};

// One button of a radio group: owned by the group, no caption link of its own.
class TGroupButton : public TZRadioButton
{
    Q_OBJECT
public:
    explicit TGroupButton(TZRadioGroup *group);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    TZRadioGroup *m_group;
};

class TZRadioGroup : public TZGroupBox
{
    Q_OBJECT
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex)
    Q_PROPERTY(int Columns READ Columns WRITE SetColumns)
    QIRO_EXTKEYS_PROPERTIES
public:
    explicit TZRadioGroup(QWidget *parent = nullptr);
    ~TZRadioGroup() override;

    // The translated item list; Items follow it.
    TZCtrlStrings *ItemLanguage() const { return m_itemLanguage; }
    QStringList Items() const { return m_items; }
    void SetItems(const QStringList &items);
    // Clamped to -1 .. the last item.
    int ItemIndex() const { return m_itemIndex; }
    void SetItemIndex(int value);
    // Clamped to 1 .. 16.
    int Columns() const { return m_columns; }
    void SetColumns(int value);
    TZRadioGroupRequiredField *Required() const { return m_required; }
    const QList<TGroupButton *> &Buttons() const { return m_buttons; }
    // Whether the selection may change.
    virtual bool CanModify() const { return true; }

signals:
    void OnChange();
    void OnClick();

protected:
    bool UsesHighliteFont() const override { return false; }
    void FocusLeft() override;
    void changeEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend class TGroupButton;
    void ButtonClick(TGroupButton *button);
    void UpdateButtons();
    void ArrangeButtons();
    void SetButtonCount(int count);
    void itemLanguageChanged();
    void itemsChanged();

    TZCtrlStrings *m_itemLanguage;
    QStringList m_items;
    QList<TGroupButton *> m_buttons;
    int m_itemIndex = -1;
    int m_columns = 1;
    bool m_updating = false;
    bool m_itemsBusy = false;
    TZRadioGroupRequiredField *m_required;
};

class TZScrollBar : public QScrollBar, public TZControlBehavior
{
    Q_OBJECT
public:
    explicit TZScrollBar(QWidget *parent = nullptr) : QScrollBar(parent), TZControlBehavior(this) {}
    explicit TZScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr)
        : QScrollBar(orientation, parent), TZControlBehavior(this)
    {}
};

namespace qiro {
// Opens an address with the desktop's handler; tests install their own opener.
using UrlOpener = std::function<bool(const QUrl &url)>;
UrlOpener SetUrlOpener(UrlOpener opener);
bool OpenUrl(const QUrl &url);
} // namespace qiro
