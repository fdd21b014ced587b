// The standard template fields of a site, a vehicle, a partner and a user.
#include "documents/dot/dotdm.h"

namespace {

const TDotFieldDef kSiteFields[] = {
    {"name", "Name", "Név", 4000199},
    {"postcode", "PostCode", "Irányítószám", 4000200},
    {"city", "City", "Város", 4000201},
    {"address", "Address", "Cím", 4000202},
    {"phone", "Phone", "Telefon", 4000205},
    {"fax", "Fax", "Fax", 4000207},
    {"email", "Email", "E-mail", 4000208},
    {"web_address", "WebAddress", "Webcím", 4000209},
    {"tax_number", "TaxNumber", "Adószám", 4000221},
    {"eu_tax_number", "EuTaxNumber", "EU adószám", 4000222},
    {"group_tax_number", "GroupTaxNumber", "Csoportazonosító szám", 0},
    {"company_identification_number", "CompanyIdentificationNumber", "Cégjegyzékszám", 4000223},
    {"opening_hours", "OpenHours", "Nyitvatartási idő", 4000762},
    {"tax_number", "TaxIdentificationNumber", "Adószám", 4000221, 1, true},
    {"tax_number", "VatNumber", "Adószám", 4000221, 1, true},
    {"eu_tax_number", "EUTaxIdentificationNumber", "EU adószám", 4000222, 1, true},
    {"eu_tax_number", "EuVatNumber", "EU adószám", 4000222, 1, true},
    {"company_identification_number", "IcoNumber", "Cégjegyzékszám", 4000223, 1, true},
    {"company_identification_number", "CorporateIcoNumber", "Cégjegyzékszám", 4000223, 1, true},
    {"company_identification_number", "CorporateNumber", "Cégjegyzékszám", 4000223, 1, true},
};

// Catalogues offer only name, title, address, phones, e-mail, person number and
// position of a user: the other rows are marked as aliases.
const TDotFieldDef kUserFields[] = {
    {"name", "Name", "Név", 4000199},
    {"title", "Title", "Titulus", 4000198},
    {"postcode", "PostCode", "Irányítószám", 4000200},
    {"city", "City", "Város", 4000201},
    {"address", "Address", "Cím", 4000202},
    {"country_code", "CountryCode", "Ország", 4000203, 1, true},
    {"county", "County", "Megye", 4000204, 1, true},
    {"phone", "Phone", "Telefon", 4000205},
    {"mobile", "Mobile", "Mobil", 4000206},
    {"fax", "Fax", "Fax", 4000207},
    {"email", "Email", "Email", 4000208},
    {"web_address", "WebAddress", "Webcím", 4000209, 1, true},
    {"birth_name", "BirthName", "Születési név", 4000217, 1, true},
    {"birth_place", "BirthPlace", "Születés helye", 4000227, 1, true},
    {"birth_date", "BirthDate", "Születés ideje", 4000228, 9, true},
    {"mother_name", "MotherName", "Anyja neve", 4000218, 1, true},
    {"person_number", "PersonNumber", "Személyi szám", 4000219},
    {"identity_card_number", "IdentityCardNumber", "Személyi igazolvány szám", 4000220, 1, true},
    {"position", "Position", "Beosztás", 4000225},
    {"job", "Job", "Foglalkozás", 4000226, 1, true},
    {"bank_account_number", "BankAccountNumber", "Bankszámlaszám", 4000224, 1, true},
    {"tax_number", "TaxIdentificationNumber", "Adószám", 4000221, 1, true},
    {"driving_licence_number", "DrivingLicenceNumber", "Vezetői engedély - Sorszám", 4000233, 1, true},
    {"driving_licence_issued_by", "DrivingLicenceIssuedBy", "Vezetői engedély - Kibocsátó hatóság", 4000234, 1, true},
    {"driving_licence_issue_date", "DrivingLicenceIssueDate", "Vezetői engedély - Kibocsátási dátum", 4000235, 9, true},
    {"driving_licence_validity_date", "DrivingLicenceValidityDate", "Vezetői engedély - Érvényességi idő", 4000236, 9,
     true},
};

// The three fuel-consumption variables stand twice, numbers first and text later:
// the later row is written last, so documents show the text.
const TDotFieldDef kVehicleFields[] = {
    {"brand", "Brand", "Márka", 0, 1, false},
    {"model", "Model", "Modell", 0, 1, false},
    {"model_year", "ModelYear", "Modellév", 0, 1, false},
    {"type", "Type", "Típus", 0, 1, false},
    {"design", "Design", "Kivitel", 0, 1, false},
    {"motor_type", "MotorType", "Motor típus", 0, 1, false},
    {"color", "Color", "Szín", 0, 1, false},
    {"carpet", "Carpet", "Kárpit", 0, 1, false},
    {"license_plate_number", "LicensePlateNumber", "Rendszám", 0, 1, false},
    {"vin", "Vin", "Alvazszám", 1004250, 1, false},
    {"motor_serial_number", "MotorSerialNumber", "Motorszám", 0, 1, false},
    {"motor_memo", "MotorMemo", "Motor megjegyzés", 0, 1, false},
    {"product_date", "ProductDate", "Gyártás dátuma", 0, 1, false},
    {"key_code", "KeyCode", "Kulcskód", 0, 1, false},
    {"radio_code", "RadioCode", "Rádiókód", 0, 1, false},
    {"card_code", "CardCode", "Kártyakód", 0, 1, false},
    {"wheel_matrix_number", "WheelMatrixNumber", "Kerékmátrix szám", 0, 1, false},
    {"guid", "GUID", "Azonosító (GUID)", 0, 1, false},
    {"vehicle_class", "VehicleClass", "Jármű kategória", 0, 1, false},
    {"vehicle_registration_card_num", "VehicleRegistrationCardNum", "Forgalmi engedély száma", 0, 1, false},
    {"vehicle_licence_number", "VehicleLicenceNumber", "Törzskönyv száma", 0, 1, false},
    {"vehicle_licence_validity_date", "VehicleLicenceValidityDate", "Műszaki érvényesség", 0, 9, false},
    {"first_install_date", "FirstInstallDate", "Első forgalomba helyezés", 0, 9, false},
    {"guarantee_validity_date", "GuaranteeValidityDate", "Garancia érvényessége", 0, 9, false},
    {"green_card_validity_date", "GreenCardValidityDate", "Zöldkártya érvényessége", 0, 9, false},
    {"green_card_number", "GreenCardNumber", "Zöldkártya száma", 0, 1, false},
    {"exhaust_emission_standard", "ExhaustEmissionStandard", "Környezetvédelmi osztály", 0, 1, false},
    {"environment_rate", "EnvironmentRate", "Környezetvédelmi besorolás", 0, 1, false},
    {"eurotaxcode", "EurotaxCode", "Eurotax kód", 0, 1, false},
    {"last_sale_date", "LastSaledate", "Utolsó eladás dátuma", 0, 9, false},
    {"assistance_date", "AssistanceDate", "Assistance érvényessége", 0, 9, false},
    {"extra_guarantee_date", "ExtraGuaranteeDate", "Extra garancia érvényessége", 0, 9, false},
    {"corrosion_guarantee_date", "CorrosionGuaranteeDate", "Korrózió garancia érvényessége", 0, 9, false},
    {"next_revision_date", "NextRevisionDate", "Következő szerviz dátuma", 0, 9, false},
    {"odometer_reading", "OdometerReading", "Km óra állás", 0, 6, false},
    {"odometer_reading_qualifier", "OdometerReadingQualifier", "Km óra állás minősítése", 0, 1, false},
    {"fuel", "FuelType", "Üzemanyag", 0, 1, false},
    {"fuel_tank_capacity", "FuelTankCapacity", "Üzemanyagtartály mérete", 0, 6, false},
    {"fuel_consumption_city", "FuelConsumptionCity", "Fogyasztás (városi)", 0, 6, false},
    {"fuel_consumption_highway", "FuelConsumptionHighway", "Fogyasztás (országúti)", 0, 6, false},
    {"fuel_consumption_combined", "FuelConsumptionCombined", "Fogyasztás (vegyes)", 0, 6, false},
    {"co2_emission", "CO2Emission", "CO2 kibocsátás", 0, 6, false},
    {"engine_cylinder_capacity", "EngineCylinderCapacity", "Hengerűrtartalom", 0, 1, false},
    {"engine_power_ps", "EnginePowerPS", "Teljesítmény (LE)", 0, 1, false},
    {"engine_power_kw", "EnginePowerKW", "Teljesítmény (kW)", 0, 1, false},
    {"engine_torque", "EngineTorque", "Nyomaték", 0, 1, false},
    {"max_speed", "MaxSpeed", "Végsebesség", 0, 6, false},
    {"hand_of_drive", "HandOfDrive", "Kormány oldala", 0, 1, false},
    {"limited_edition", "LimitedEdition", "Limitált kiadás", 0, 1, false},
    {"veteran_edition", "VeteranEdition", "Veterán", 0, 1, false},
    {"number_of_owners", "NumberOfOwners", "Tulajdonosok száma", 0, 6, false},
    {"number_of_passengers", "NumberOfPassengers", "Szállítható személyek száma", 0, 6, false},
    {"number_of_seats", "NumberOfSeats", "Ülések száma", 0, 6, false},
    {"number_of_standing_place", "NumberOfStandingPlace", "Állóhelyek száma", 0, 6, false},
    {"mass", "Mass", "Saját tömeg", 0, 6, false},
    {"mass_total", "MassTotal", "Megengedett össztömeg", 0, 6, false},
    {"gross_train_mass", "GrossTrainMass", "Járműszerelvény össztömege", 0, 6, false},
    {"max_towable_mass_braked", "MaxTowableMassBraked", "Vontatható tömeg (fékezett)", 0, 6, false},
    {"max_towable_mass_unbraked", "MaxTowableMassUnbraked", "Vontatható tömeg (fékezetlen)", 0, 6, false},
    {"max_towable_mass_without_brk", "MaxTowableMassWithoutBrake", "Vontatható tömeg (fék nélkül)", 0, 6, false},
    {"max_towable_mass_overrun_brk", "MaxTowableMassOverrunBrake", "Vontatható tömeg (ráfutófékes)", 0, 6, false},
    {"max_towable_mass_through_brk", "MaxTowableMassThroughputBraked", "Vontatható tömeg (átmenő fékes)", 0, 6, false},
    {"wheel_load", "WheelLoad", "Tengelyterhelés", 0, 6, false},
    {"overall_length_with_towbar", "OverallLengthWithTowbar", "Hosszúság (vonóhoroggal)", 0, 6, false},
    {"overall_length_without_towbar", "OverallLengthWithoutTowbar", "Hosszúság (vonóhorog nélkül)", 0, 6, false},
    {"overall_width_with_mirrors", "OverallWidthWithMirrors", "Szélesség (tükrökkel)", 0, 6, false},
    {"overall_width_without_mirrors", "OverallWidthWithoutMirrors", "Szélesség (tükrök nélkül)", 0, 6, false},
    {"overall_height_with_roofrack", "OverallHeightWithRoofrack", "Magasság (tetőcsomagtartóval)", 0, 6, false},
    {"overall_height_wout_roofrack", "OverallHeightWoutRoofrack", "Magasság (tetőcsomagtartó nélkül)", 0, 6, false},
    {"luggage_capacity_base", "LuggageCapacityBase", "Csomagtér", 0, 6, false},
    {"luggage_capacity_2_seat_mode", "LuggageCapacity2SeatMode", "Csomagtér (két üléssel)", 0, 6, false},
    {"turning_circle", "TurningCircle", "Fordulókör", 0, 6, false},
    {"wheelbase", "Wheelbase", "Tengelytáv", 0, 6, false},
    {"gear", "GearBox", "Sebességváltó", 0, 1, false},
    {"drive", "WheelDrive", "Hajtás", 0, 1, false},
    {"tolls_validity_date", "TollsValidityDate", "Autópálya matrica érvényessége", 0, 9, false},
    {"fuel_consumption_combined", "FuelConsumptionCombined", "Fogyasztás (vegyes)", 0, 1, false},
    {"fuel_consumption_city", "FuelConsumptionCity", "Fogyasztás (városi)", 0, 1, false},
    {"fuel_consumption_highway", "FuelConsumptionHighway", "Fogyasztás (országúti)", 0, 1, false},
    {"nedc_co2_combined", "NedcCo2Combined", "CO2 kibocsátás (NEDC vegyes)", 0, 1, false},
    {"nedc_co2_urban", "NedcCo2Urban", "CO2 kibocsátás (NEDC városi)", 0, 1, false},
    {"nedc_co2_extra_urban", "NedcCo2ExtraUrban", "CO2 kibocsátás (NEDC országúti)", 0, 1, false},
    {"wltp_fe_overall", "WltpFeOverall", "Üzemanyag fogyasztás (wltp kombinált) | Fuel consumption (wltp_fe_overall)", 0, 1, false},
    {"wltp_fe_low", "WltpFeLow", "Üzemanyag fogyasztás (wltp alacsony) | Fuel consumption (wltp_fe_low)", 0, 1, false},
    {"wltp_fe_medium", "WltpFeMedium", "Üzemanyag fogyasztás (wltp közepes) | Fuel consumption (wltp_fe_medium)", 0, 1, false},
    {"wltp_fe_high", "WltpFeHigh", "Üzemanyag fogyasztás (wltp magas) | Fuel consumption (wltp_fe_high)", 0, 1, false},
    {"wltp_fe_extra_high", "WltpFeExtraHigh", "Üzemanyag fogyasztás (wltp extra magas) | Fuel consumption (wltp_fe_extra_high)", 0, 1, false},
    {"wltp_co2_overall", "WltpCo2Overall", "CO2 kibocsátás (wltp kombinált) | CO2 emission (wltp_co2_overall)", 0, 1, false},
    {"wltp_co2_low", "WltpCo2Low", "CO2 kibocsátás (wltp alacsony) | CO2 emission (wltp_co2_low)", 0, 1, false},
    {"wltp_co2_medium", "WltpCo2Medium", "CO2 kibocsátás (wltp közepes) | CO2 emission (wltp_co2_medium)", 0, 1, false},
    {"wltp_co2_high", "WltpCo2High", "CO2 kibocsátás (wltp magas) | CO2 emission (wltp_co2_high)", 0, 1, false},
    {"wltp_co2_extra_high", "WltpCo2ExtraHigh", "CO2 kibocsátás (wltp extra magas) | CO2 emission (wltp_co2_extra_high)", 0, 1, false},
    {"co2_source", "Co2Source", "CO2 adat forrása", 0, 1, false},
    {"number_of_passengers", "SeatingConfiguration", "Szállítható személyek száma", 0, 1, true},
    {"vin", "VinNumber", "Alvazszám", 1004250, 1, true},
    {"fuel", "Fuel", "Üzemanyag", 0, 1, true},
    {"fuel_tank_capacity", "FuelTankSize", "Üzemanyagtartály mérete", 0, 1, true},
    {"fuel_consumption_combined", "FuelAvgEconomy", "Fogyasztás (vegyes)", 0, 1, true},
    {"fuel_consumption_combined", "FuelConsumption", "Fogyasztás (vegyes)", 0, 1, true},
    {"guid", "GUI", "Azonosító (GUID)", 0, 1, true},
    {"engine_cylinder_capacity", "MotorCylinderCapacity", "Hengerűrtartalom", 0, 1, true},
    {"engine_power_ps", "MotorPerformanceLE", "Teljesítmény (LE)", 0, 1, true},
    {"engine_power_kw", "MotorPerformanceKW", "Teljesítmény (kW)", 0, 1, true},
    {"engine_torque", "MotorTorque", "Nyomaték", 0, 1, true},
};
const TDotFieldDef kCustomerFields[] = {
    {"id", "Id", "Azonosító", 0, 1, false},
    {"guid", "Guid", "GUID", 0, 1, false},
    {"name", "Name", "Név", 4000199, 1, false},
    {"code", "Code", "Kód", 0, 1, false},
    {"title", "Title", "Titulus", 4000198, 1, false},
    {"salutation", "Salutation", "Megszólítás", 0, 1, false},
    {"postcode", "PostCode", "Irányítószám", 4000200, 1, false},
    {"city", "City", "Város", 4000201, 1, false},
    {"address", "Address", "Cím", 4000202, 1, false},
    {"country_code", "CountryCode", "Ország", 4000203, 1, false},
    {"county", "County", "Megye", 4000204, 1, false},
    {"phone", "Phone", "Telefon", 4000205, 1, false},
    {"mobile", "Mobile", "Mobil", 4000206, 1, false},
    {"fax", "Fax", "Fax", 4000207, 1, false},
    {"email", "Email", "Email", 4000208, 1, false},
    {"web_address", "WebAddress", "Webcím", 4000209, 1, false},
    {"birth_name", "BirthName", "Születési név", 4000217, 1, false},
    {"birth_place", "BirthPlace", "Születés helye", 4000227, 1, false},
    {"birth_date", "BirthDate", "Születés ideje", 4000228, 9, false},
    {"mother_name", "MotherName", "Anyja neve", 4000218, 1, false},
    {"person_number", "PersonNumber", "Személyi szám", 4000219, 1, false},
    {"identity_card_number", "IdentityCardNumber", "Személyi igazolvány szám", 4000220, 1, false},
    {"excise_number", "ExciseNumber", "Jövedéki szám", 0, 1, false},
    {"contractor_license_number", "ContractorLicenseNumber", "Vállalkozói igazolvány száma", 0, 1, false},
    {"business_license_number", "BusinessLicenseNumber", "Működési engedély száma", 0, 1, false},
    {"position", "Position", "Beosztás", 4000225, 1, false},
    {"job", "Job", "Foglalkozás", 4000226, 1, false},
    {"bank_account_number", "BankAccountNumber", "Bankszámlaszám", 4000224, 1, false},
    {"tax_number", "TaxNumber", "Adószám", 4000221, 1, false},
    {"eu_tax_number", "EUTaxNumber", "EU adószám", 4000222, 1, false},
    {"group_tax_number", "GroupTaxNumber", "Csoportazonosító szám", 0, 1, false},
    {"tax_identification_number", "TaxIdentificationNumber", "Adóazonosító jel", 0, 1, false},
    {"company_identification_number", "CompanyIdentificationNumber", "Cégjegyzékszám", 4000223, 1, false},
    {"fleet_code", "FleetCode", "Flotta kód", 0, 1, false},
    {"driving_licence_number", "DrivingLicenceNumber", "Vezetői engedély - Sorszám", 4000233, 1, false},
    {"driving_licence_issued_by", "DrivingLicenceIssuedBy", "Vezetői engedély - Kibocsátó hatóság", 4000234, 1, false},
    {"driving_licence_issue_date", "DrivingLicenceIssueDate", "Vezetői engedély - Kibocsátási dátum", 4000235, 9, false},
    {"driving_licence_validity_date", "DrivingLicenceValidityDate", "Vezetői engedély - Érvényességi idő", 4000236, 9, false},
    {"postal_address_name", "PostalAddress_Name", "Postai cím - Név", 0, 1, false},
    {"postal_address_postcode", "PostalAddress_Postcode", "Postai cím - Irányítószám", 0, 1, false},
    {"postal_address_city", "PostalAddress_City", "Postai cím - Város", 0, 1, false},
    {"postal_address_address", "PostalAddress_Address", "Postai cím - Cím", 0, 1, false},
    {"postal_address_country", "PostalAddress_Country", "Postai cím - Ország", 0, 1, false},
    {"postal_address_county", "PostalAddress_County", "Postai cím - Megye", 0, 1, false},
    {"postal_address_memo", "PostalAddress_Memo", "Postai cím - Megjegyzés", 0, 1, false},
    {"pdp_statement_exists", "PDP_StatementExists", "Adatkezelés - Nyilatkozatot tett", 0, 5, false},
    {"pdp_data_transmission", "PDP_AllowedDataTransmission", "Adatkezelés - Adatok adatfeldolgozóhoz továbbíthatók (Igen/Nem)", 0, 5, false},
    {"pdp_marketing_postal", "PDP_AllowedMarketingPostal", "Adatkezelés - Marketing kommunikáció - Postai levél (Igen/Nem)", 0, 5, false},
    {"pdp_marketing_email", "PDP_AllowedMarketingEmail", "Adatkezelés - Marketing kommunikáció - E-mail (Igen/Nem)", 0, 5, false},
    {"pdp_marketing_phone", "PDP_AllowedMarketingPhone", "Adatkezelés - Marketing kommunikáció - Telefon (Igen/Nem)", 0, 5, false},
    {"pdp_marketing_fax", "PDP_AllowedMarketingFax", "Adatkezelés - Marketing kommunikáció - Telefax (Igen/Nem)", 0, 5, false},
    {"pdp_marketing_ziz", "PDP_AllowedMarketingZiz", "Adatkezelés - Marketing kommunikáció - ZIZ / MMS (Igen/Nem)", 0, 5, false},
    {"pdp_marketing_social", "PDP_AllowedMarketingSocialNet", "Adatkezelés - Marketing kommunikáció - Közösségi média (Igen/Nem)", 0, 5, false},
    {"pdp_non_marketing_postal", "PDP_AllowedNonMarketingPostal", "Adatkezelés - NEM Marketing kommunikáció - Postai levél (Igen/Nem)", 0, 5, false},
    {"pdp_non_marketing_email", "PDP_AllowedNonMarketingEmail", "Adatkezelés - NEM Marketing kommunikáció - E-mail (Igen/Nem)", 0, 5, false},
    {"pdp_non_marketing_phone", "PDP_AllowedNonMarketingPhone", "Adatkezelés - NEM Marketing kommunikáció - Telefon (Igen/Nem)", 0, 5, false},
    {"pdp_non_marketing_fax", "PDP_AllowedNonMarketingFax", "Adatkezelés - NEM Marketing kommunikáció - Telefax (Igen/Nem)", 0, 5, false},
    {"pdp_non_marketing_ziz", "PDP_AllowedNonMarketingZIZ", "Adatkezelés - NEM Marketing kommunikáció - ZIZ / MMS (Igen/Nem)", 0, 5, false},
    {"pdp_non_marketing_social", "PDP_AllowedNonMarketingSocialNet", "Adatkezelés - NEM Marketing kommunikáció - Közösségi média (Igen/Nem)", 0, 5, false},
    {"pdp_enab_data_transmission", "PDP_EnabledDataTransmission", "Adatkezelés - Adatok adatfeldolgozóhoz való továbbítása (Engedélyezett)", 0, 1, false},
    {"pdp_enab_marketing_postal", "PDP_EnabledMarketingPostal", "Adatkezelés - Marketing kommunikáció - Postai levél (Engedélyezett)", 0, 1, false},
    {"pdp_enab_marketing_email", "PDP_EnabledMarketingEmail", "Adatkezelés - Marketing kommunikáció - E-mail (Engedélyezett)", 0, 1, false},
    {"pdp_enab_marketing_phone", "PDP_EnabledMarketingPhone", "Adatkezelés - Marketing kommunikáció - Telefon (Engedélyezett)", 0, 1, false},
    {"pdp_enab_marketing_fax", "PDP_EnabledMarketingFax", "Adatkezelés - Marketing kommunikáció - Telefax (Engedélyezett)", 0, 1, false},
    {"pdp_enab_marketing_ziz", "PDP_EnabledMarketingZiz", "Adatkezelés - Marketing kommunikáció - ZIZ / MMS (Engedélyezett)", 0, 1, false},
    {"pdp_enab_marketing_social", "PDP_EnabledMarketingSocialNet", "Adatkezelés - Marketing kommunikáció - Közösségi média (Engedélyezett)", 0, 1, false},
    {"pdp_enab_non_marketing_postal", "PDP_EnabledNonMarketingPostal", "Adatkezelés - NEM Marketing kommunikáció - Postai levél (Engedélyezett)", 0, 1, false},
    {"pdp_enab_non_marketing_email", "PDP_EnabledNonMarketingEmail", "Adatkezelés - NEM Marketing kommunikáció - E-mail (Engedélyezett)", 0, 1, false},
    {"pdp_enab_non_marketing_phone", "PDP_EnabledNonMarketingPhone", "Adatkezelés - NEM Marketing kommunikáció - Telefon (Engedélyezett)", 0, 1, false},
    {"pdp_enab_non_marketing_fax", "PDP_EnabledNonMarketingFax", "Adatkezelés - NEM Marketing kommunikáció - Telefax (Engedélyezett)", 0, 1, false},
    {"pdp_enab_non_marketing_ziz", "PDP_EnabledNonMarketingZIZ", "Adatkezelés - NEM Marketing kommunikáció - ZIZ / MMS (Engedélyezett)", 0, 1, false},
    {"pdp_enab_non_marketing_social", "PDP_EnabledNonMarketingSocialNet", "Adatkezelés - NEM Marketing kommunikáció - Közösségi média (Engedélyezett)", 0, 1, false},
    {"pdp_disab_data_transmission", "PDP_DisabledDataTransmission", "Adatkezelés - Adatok adatfeldolgozóhoz való továbbítása (Tiltott)", 0, 1, false},
    {"pdp_disab_marketing_postal", "PDP_DisabledMarketingPostal", "Adatkezelés - Marketing kommunikáció - Postai levél (Tiltott)", 0, 1, false},
    {"pdp_disab_marketing_email", "PDP_DisabledMarketingEmail", "Adatkezelés - Marketing kommunikáció - E-mail (Tiltott)", 0, 1, false},
    {"pdp_disab_marketing_phone", "PDP_DisabledMarketingPhone", "Adatkezelés - Marketing kommunikáció - Telefon (Tiltott)", 0, 1, false},
    {"pdp_disab_marketing_fax", "PDP_DisabledMarketingFax", "Adatkezelés - Marketing kommunikáció - Telefax (Tiltott)", 0, 1, false},
    {"pdp_disab_marketing_ziz", "PDP_DisabledMarketingZiz", "Adatkezelés - Marketing kommunikáció - ZIZ / MMS (Tiltott)", 0, 1, false},
    {"pdp_disab_marketing_social", "PDP_DisabledMarketingSocialNet", "Adatkezelés - Marketing kommunikáció - Közösségi média (Tiltott)", 0, 1, false},
    {"pdp_disab_non_marketing_postal", "PDP_DisabledNonMarketingPostal", "Adatkezelés - NEM Marketing kommunikáció - Postai levél (Tiltott)", 0, 1, false},
    {"pdp_disab_non_marketing_email", "PDP_DisabledNonMarketingEmail", "Adatkezelés - NEM Marketing kommunikáció - E-mail (Tiltott)", 0, 1, false},
    {"pdp_disab_non_marketing_phone", "PDP_DisabledNonMarketingPhone", "Adatkezelés - NEM Marketing kommunikáció - Telefon (Tiltott)", 0, 1, false},
    {"pdp_disab_non_marketing_fax", "PDP_DisabledNonMarketingFax", "Adatkezelés - NEM Marketing kommunikáció - Telefax (Tiltott)", 0, 1, false},
    {"pdp_disab_non_marketing_ziz", "PDP_DisabledNonMarketingZIZ", "Adatkezelés - NEM Marketing kommunikáció - ZIZ / MMS (Tiltott)", 0, 1, false},
    {"pdp_disab_non_marketing_social", "PDP_DisabledNonMarketingSocialNet", "Adatkezelés - NEM Marketing kommunikáció - Közösségi média (Tiltott)", 0, 1, false},
    {"pdp_marketing_global", "PDP_AllowedMarketing", "Adatkezelés - Marketing kommunikáció - Összevont (Igen/Nem)", 0, 5, false},
    {"pdp_non_marketing_global", "PDP_AllowedNonMarketing", "Adatkezelés - NEM Marketing kommunikáció - Összevont (Igen/Nem)", 0, 5, false},
    {"pdp_enab_marketing_global", "PDP_EnabledMarketing", "Adatkezelés - Marketing kommunikáció - Összevont (Engedélyezett)", 0, 1, false},
    {"pdp_enab_non_marketing_global", "PDP_EnabledNonMarketing", "Adatkezelés - NEM Marketing kommunikáció - Összevont (Engedélyezett)", 0, 1, false},
    {"pdp_disab_marketing_global", "PDP_DisabledMarketing", "Adatkezelés - Marketing kommunikáció - Összevont (Tiltott)", 0, 1, false},
    {"pdp_disab_non_marketing_global", "PDP_DisabledNonMarketing", "Adatkezelés - NEM Marketing kommunikáció - Összevont (Tiltott)", 0, 1, false},
    {"PDP_LICENCE_BEGIN_DATE", "PDP_LicenceBeginDate", "Adatkezelés - Engedélyezés dátum", 0, 9, false},
    {"PDP_LICENCE_END_DATE", "PDP_LicenceEndDate", "Adatkezelés - Érvényesség dátum", 0, 9, false},
    {"PDP_LICENCE_REVOCATION_DATE", "PDP_LicenceRevocationDate", "Adatkezelés - Engedély visszavonás dátum", 0, 9, false},
    {"current_date", "CurrentDate", "Aktuális dátum", 0, 9, false},
    {"current_time", "CurrentTime", "Aktuális idő", 0, 10, false},
    {"country_code", "Nationality", "Ország", 4000203, 1, true},
    {"company_identification_number", "CorporateICONumber", "Cégjegyzékszám", 4000223, 1, true},
    {"company_identification_number", "ICONumber", "Cégjegyzékszám", 4000223, 1, true},
    {"tax_number", "VatNumber", "Adószám", 4000221, 1, true},
    {"eu_tax_number", "EUVatNumber", "EU adószám", 4000222, 1, true},
    {"eu_tax_number", "EUTaxIdentificationNumber", "EU adószám", 4000222, 1, true},
};

DOT_REC fieldOf(const TDotFieldDef &def, const QString &prefix, const QString &group)
{
    DOT_REC field;
    field.kind = def.kind;
    field.fieldName = QString::fromUtf8(def.fieldName);
    field.variableName = prefix + QString::fromUtf8(def.variableName);
    field.caption = QString::fromUtf8(def.caption);
    field.textId = def.textId;
    field.alias = def.alias;
    field.group = group;
    return field;
}

template <size_t N> void makeFields(TDotFields &fields, const TDotFieldDef (&table)[N], const QString &prefix,
                                    const QString &group)
{
    fields.clear();
    fields.reserve(int(N));
    for (const TDotFieldDef &def : table)
        fields << fieldOf(def, prefix, group);
}

} // namespace

void MakeSiteFields(TDotFields &fields, const QString &prefix, const QString &group)
{
    makeFields(fields, kSiteFields, prefix, group);
}

void MakeVehicleFields(TDotFields &fields, const QString &prefix, const QString &group)
{
    makeFields(fields, kVehicleFields, prefix, group);
}

void MakeCustomerFields(TDotFields &fields, const QString &prefix, const QString &group)
{
    makeFields(fields, kCustomerFields, prefix, group);
}

void MakeUserFields(TDotFields &fields, const QString &prefix, const QString &group)
{
    makeFields(fields, kUserFields, prefix, group);
}

TDotFields MakeFields(std::initializer_list<TDotFieldDef> defs, const QString &prefix, const QString &group)
{
    TDotFields fields;
    for (const TDotFieldDef &def : defs)
        fields << fieldOf(def, prefix, group);
    return fields;
}
