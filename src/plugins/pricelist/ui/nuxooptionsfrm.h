#pragma once
// The window in which the user edits a copy of the plug-in's options: folders, the motor-name
// format with a live preview, the difference list's colours and fonts, the numbered price-list
// templates and the two price-list sort orders. OK moves the controls back into the copy after
// checking them; the caller decides what becomes of the copy.

#include "base/exception.h"
#include "controls/zform.h"
#include "plugins/pricelist/core/nuxooptions.h"

#include <QLabel>
#include <QPointer>
#include <array>

class QAbstractButton;
class QBoxLayout;
class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class TZDirectoryEdit;

namespace nuxo {

// A value of the window that cannot be kept; Control holds it.
class EOptionError : public Exception
{
public:
    EOptionError(const QString &message, QWidget *control) : Exception(message), Control(control) {}
    const char *ClassName() const override { return "EOptionError"; }
    QWidget *Control;
};

// One difference-list category: its background colour and its font.
class TZAColorPanel : public QLabel
{
    Q_OBJECT
public:
    TZAColorPanel(const QString &text, QWidget *parent);
    quint32 Color() const { return m_color; }
    void SetColor(quint32 color);
    const TZAFont &ZAFont() const { return m_font; }
    void SetZAFont(const TZAFont &font);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void Repaint();
    quint32 m_color = 0xFFFFFF;
    TZAFont m_font;
};

// Qt's colour as the program keeps it, red in the lowest byte.
quint32 TColorOfColor(const QColor &color);
// The font as the options keep it; the colour stays as it was.
TZAFont ZAFontOf(const QFont &font, quint32 color);

class TZAOptionsFrm : public TZForm
{
    Q_OBJECT
public:
    // The motor-name fields the insert buttons put into the format, in button order.
    static const std::array<const char *, 5> kMotorFields;
    static constexpr const char *kDefaultMotorFormat = "$(VOLUME)L $(NOTE) [$(FORCE) Le] $(TRANSMISSION)";
    static constexpr const char *kTemplateFormat = "ZPLTemplate_%1_typ.xlt";

    explicit TZAOptionsFrm(QWidget *owner = nullptr);

    void SetOptions(TZAOptions *options);
    TZAOptions *Options() const { return m_options; }
    void LoadControls();
    // Raises EOptionError on a value that cannot be kept.
    void SaveControls();
    bool ValidateMotorNameFormat();
    void InsertMotorField(int index);
    void SearchTemplates();
    // kind 0 the normal order, 1 the transit one.
    void EditSortOrder(int kind);
    void ChangeFont(TZAColorPanel *target);
    void ChangeColor(TZAColorPanel *target);

    TZAColorPanel *Panel(int category) const { return m_panels[size_t(category)]; }
    TZAColorPanel *PopupPanel() const { return m_popupPanel; }
    QMenu *PanelMenu() const { return m_panelMenu; }

private:
    struct DirPair
    {
        QRadioButton *Last = nullptr;
        QRadioButton *Work = nullptr;
        TZDirectoryEdit *Edit = nullptr;
    };
    DirPair MakeDirPair(QWidget *page, QBoxLayout *layout, const QString &prefix);
    void DirChkClick(const DirPair &pair);
    void LoadDirPair(const DirPair &pair, bool useWorkDir, const QString &dir);
    void SetGridTitles();
    void OkBtnClick();
    void DefaultsBtnClick();
    void ShowPanelMenu(TZAColorPanel *panel, const QPoint &pos);

    TZAOptions *m_options = nullptr;
    QPointer<TZAColorPanel> m_popupPanel;

    QTabWidget *m_pgc = nullptr;
    DirPair m_xl, m_dl, m_pl;
    QCheckBox *m_oneClickOpen = nullptr;
    QLineEdit *m_motorFormat = nullptr;
    QLabel *m_preview = nullptr;
    QCheckBox *m_autoShowDif = nullptr;
    QCheckBox *m_showEqualFeatures = nullptr;
    QCheckBox *m_showEqualTypes = nullptr;
    std::array<TZAColorPanel *, dlCategoryCount> m_panels{};
    QMenu *m_panelMenu = nullptr;
    TZDirectoryEdit *m_ptDir = nullptr;
    QTableWidget *m_ptGrid = nullptr;
    QCheckBox *m_deleteInvalid = nullptr;
    QCheckBox *m_checkModelYear = nullptr;
    QCheckBox *m_showHelp = nullptr;
    QWidget *m_langGroup = nullptr;
    QLabel *m_langName = nullptr;
    QLabel *m_noLangChange = nullptr;
};

} // namespace nuxo
