// The menu items of the manufacturers' price-list and dealer-stock imports.

#include "parts/common/partsservices.h"
#include "parts/orderfiles/nissanmargin.h"
#include "parts/orderfiles/pricelistimport.h"
#include "parts/orderfiles/serverpricelists.h"
#include "parts/store/vouchers/miscmoveimport.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QApplication>

namespace {

// The generic file-format import of the format's live version, owned by the active
// window; false when the format has none.
bool startLiveFormat(const char *formatCode, QWidget *owner)
{
    const QString code = QString::fromLatin1(formatCode);
    const int version = LiveFileFormatVersion(code);
    if (version <= 0)
        return false;
    TFileFormatStart start;
    start.owner = QApplication::activeWindow() ? QApplication::activeWindow() : owner;
    start.formatCode = code;
    start.formatVersion = version;
    TPartsServices::ShowFileFormatStart(start);
    return true;
}

// The generic file-format import when the make's format has a live version, else the
// make's own window.
template <class Form> void importPartList(const char *formatCode, QWidget *owner, const QString &brandCaption = {})
{
    if (startLiveFormat(formatCode, owner))
        return;
    Form form(owner);
    if (!brandCaption.isEmpty())
        form.setWindowTitle(brandCaption);
    form.exec();
}

template <class Form> void registerModal(const char *name)
{
    TModuleOpeners::Register(QString::fromLatin1(name), [](QWidget *owner, const QVariantList &) {
        Form form(owner);
        form.exec();
        return true;
    });
}

} // namespace

void ImportMercedesPartList(QWidget *owner)
{
    // The Smart menu opens the same import under its own make's name.
    Tdata_mod *dm = Tdata_mod::Instance();
    QString caption;
    if (dm && dm->CurrentBrandName().compare(QLatin1String("SMART"), Qt::CaseInsensitive) == 0)
        caption = QStringLiteral("Smart cikk import");
    importPartList<Tmercedes_conv_Form>("MERCEDES_PARTLIST", owner, caption);
}

void ImportNissanPartList(QWidget *owner)
{
    importPartList<TNissan_conv_Form>("NISSAN_NEW", owner);
}

void ImportPeugeotPartList(QWidget *owner)
{
    importPartList<Tpeugeot_conv_Form>("PSA_PARTLIST", owner);
}

void ImportVolvoPartList(QWidget *owner)
{
    importPartList<Tvolvo_conv_Form>("VOLVO_PARTLIST", owner);
}

void ImportKiaPartList(QWidget *owner)
{
    importPartList<Tkia_conv_Form>("KIA_PARTLIST", owner);
}

void ImportMazdaPriceList(QWidget *owner)
{
    // The Mazda price list has no window of its own: without a live format nothing opens.
    startLiveFormat("mazda_pricelist", owner);
}

void RegisterPriceListOpeners()
{
    registerModal<TFiat_conv_Form>("TFiat_conv_Form");
    registerModal<Tiveco_conv_Form>("Tiveco_conv_Form");
    registerModal<Tmitsubishi_conv_Form>("Tmitsubishi_conv_Form");
    registerModal<Thyundai_conv_Frm>("Thyundai_conv_Frm");
    registerModal<Tchrysler_conv_Form>("Tchrysler_conv_Form");
    registerModal<Tkawasaki_conv_Form>("Tkawasaki_conv_Form");
    registerModal<Tsuzuki_conv_Form>("Tsuzuki_conv_Form");
    registerModal<TNissan_hal_Form>("TNissan_hal_Form");
    registerModal<Tkawasaki_pricelist_Form>("Tkawasaki_pricelist_Form");
    registerModal<Tnissan_margin_frm>("Tnissan_margin_frm");
    const auto opener = [](void (*open)(QWidget *)) {
        return [open](QWidget *owner, const QVariantList &) {
            open(owner);
            return true;
        };
    };
    TModuleOpeners::Register(QStringLiteral("Open_mercedes_conv"), opener(&ImportMercedesPartList));
    TModuleOpeners::Register(QStringLiteral("Open_nissan_conv"), opener(&ImportNissanPartList));
    TModuleOpeners::Register(QStringLiteral("Open_peugeot_conv"), opener(&ImportPeugeotPartList));
    TModuleOpeners::Register(QStringLiteral("Open_volvo_conv"), opener(&ImportVolvoPartList));
    TModuleOpeners::Register(QStringLiteral("Open_kia_conv"), opener(&ImportKiaPartList));
    TModuleOpeners::Register(QStringLiteral("Open_order_type_2"), opener(&ImportMazdaPriceList));
}
