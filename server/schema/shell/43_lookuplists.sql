-- The texts the document-exchange interface keeps per country: the subjects and
-- templates of the invoice e-mail notifications.
CREATE TABLE exchange_text (
    name         VARCHAR2(80) NOT NULL,
    country_code VARCHAR2(2) NOT NULL,
    text         CLOB,
    PRIMARY KEY (name, country_code)
);
INSERT INTO exchange_text VALUES ('invoice_notification_in_email_firm_subject', 'HU',
    'Számla értesítő - {invoice_number}');
INSERT INTO exchange_text VALUES ('invoice_notification_in_email_firm_template', 'HU',
    'Tisztelt Partnerünk!

Mellékelten küldjük a(z) {invoice_number} számú számlát.

Üdvözlettel:
Autóház Kft.');
INSERT INTO exchange_text VALUES ('invoice_notification_in_email_private_subject', 'HU',
    'Az Ön számlája - {invoice_number}');
INSERT INTO exchange_text VALUES ('invoice_notification_in_email_private_template', 'HU',
    'Kedves Ügyfelünk!

Köszönjük, hogy minket választott. Számláját mellékelten küldjük.

Üdvözlettel:
Autóház Kft.');

-- The small lists of the cached lookups that had no demo items yet.
INSERT INTO code_list VALUES ('artgroup_type', 1, 'A', 'Alkatrész', NULL);
INSERT INTO code_list VALUES ('artgroup_type', 2, 'K', 'Kenőanyag', NULL);
INSERT INTO code_list VALUES ('artgroup_type', 3, 'T', 'Tartozék', NULL);
INSERT INTO code_list VALUES ('custype_type', 1, 'M', 'Magánszemély', NULL);
INSERT INTO code_list VALUES ('custype_type', 2, 'C', 'Cég', NULL);
INSERT INTO code_list VALUES ('custype_type', 3, 'K', 'Közület', NULL);
INSERT INTO code_list VALUES ('lost_sale_type', 1, 'NK', 'Nincs készleten', NULL);
INSERT INTO code_list VALUES ('lost_sale_type', 2, 'DR', 'Drága', NULL);
INSERT INTO code_list VALUES ('lost_sale_type', 3, 'ME', 'Máshol vette meg', NULL);
INSERT INTO code_list VALUES ('hospice_statcode', 1, 'HOSP1', 'Hospice támogatás', NULL);
INSERT INTO code_list VALUES ('derivative', 1, '5A', '5 ajtós', NULL);
INSERT INTO code_list VALUES ('derivative', 2, 'KB', 'Kombi', NULL);
INSERT INTO code_list VALUES ('derivative', 3, 'SZ', 'Szedán', NULL);
INSERT INTO code_list VALUES ('bmi_category', 1, 'A', 'Kisautó', NULL);
INSERT INTO code_list VALUES ('bmi_category', 2, 'B', 'Középkategória', NULL);
INSERT INTO code_list VALUES ('bmi_category', 3, 'C', 'Felső-középkategória', NULL);
INSERT INTO code_list VALUES ('vehicle_class', 0, 'M1', 'Személygépkocsi', NULL);
INSERT INTO code_list VALUES ('vehicle_class', 1, 'N1', 'Kishaszonjármű', NULL);
INSERT INTO code_list VALUES ('vehicle_class', 3, 'N2', 'Tehergépkocsi', NULL);
INSERT INTO code_list VALUES ('instrument', 1, 'DIAG', 'Diagnosztikai műszer', NULL);
INSERT INTO code_list VALUES ('instrument', 2, 'FUTO', 'Futómű-beállító', NULL);
INSERT INTO code_list VALUES ('internal_voucher_type', 1, 'BF', 'Belső felhasználás', NULL);
INSERT INTO code_list VALUES ('internal_voucher_type', 2, 'SEL', 'Selejtezés', NULL);
INSERT INTO code_list VALUES ('internal_voucher_type', 3, 'LELT', 'Leltári eltérés', NULL);
INSERT INTO code_list VALUES ('inv_transmission_types', 1, 'NAV', 'NAV Online Számla', NULL);
INSERT INTO code_list VALUES ('inv_transmission_types', 2, 'EMAIL', 'E-mail értesítő', NULL);
INSERT INTO code_list VALUES ('inv_transmission_state', 1, 'ELK', 'Elküldve', NULL);
INSERT INTO code_list VALUES ('inv_transmission_state', 2, 'BEF', 'Befogadva', NULL);
INSERT INTO code_list VALUES ('inv_transmission_state', 3, 'HIBA', 'Hibás', NULL);
INSERT INTO code_list VALUES ('margin_ranges', 1, '0-10', '0 - 10 000 Ft', NULL);
INSERT INTO code_list VALUES ('margin_ranges', 2, '10-50', '10 000 - 50 000 Ft', NULL);
INSERT INTO code_list VALUES ('margin_ranges', 3, '50-', '50 000 Ft felett', NULL);
INSERT INTO code_list VALUES ('ksh_type', 1, 'VTSZ', 'Vámtarifaszám', NULL);
INSERT INTO code_list VALUES ('ksh_type', 2, 'SZJ', 'Szolgáltatási jegyzék szám', NULL);
INSERT INTO code_list VALUES ('costcover', 1, 'UGY', 'Ügyfél fizeti', NULL);
INSERT INTO code_list VALUES ('costcover', 2, 'GAR', 'Garancia fedezi', NULL);
INSERT INTO code_list VALUES ('costcover', 3, 'BIZ', 'Biztosító fizeti', NULL);
INSERT INTO code_list VALUES ('discount_group', 1, 'A', 'Alap kedvezmény', NULL);
INSERT INTO code_list VALUES ('discount_group', 2, 'F', 'Flotta kedvezmény', NULL);
INSERT INTO code_list VALUES ('discount_group', 3, 'T', 'Törzsvásárlói kedvezmény', NULL);
INSERT INTO code_list VALUES ('movetype_book', 1, 'BEV', 'Bevételezés', NULL);
INSERT INTO code_list VALUES ('movetype_book', 2, 'KIA', 'Kiadás', NULL);
INSERT INTO code_list VALUES ('movetype_book', 3, 'ATV', 'Átvezetés', NULL);
INSERT INTO code_list VALUES ('searchtype', 1, 'CIKK', 'Cikkszám', NULL);
INSERT INTO code_list VALUES ('searchtype', 2, 'NEV', 'Megnevezés', NULL);
INSERT INTO code_list VALUES ('searchtype', 3, 'VONAL', 'Vonalkód', NULL);
INSERT INTO code_list VALUES ('shipment_type', 1, 'SZEM', 'Személyes átvétel', NULL);
INSERT INTO code_list VALUES ('shipment_type', 2, 'FUT', 'Futárszolgálat', NULL);
INSERT INTO code_list VALUES ('shipment_type', 3, 'POSTA', 'Posta', NULL);
INSERT INTO code_list VALUES ('supplier_price_type', 1, 'LIST', 'Listaár', NULL);
INSERT INTO code_list VALUES ('supplier_price_type', 2, 'BESZ', 'Beszerzési ár', NULL);
INSERT INTO code_list VALUES ('srv_marketing_campaign', 1, 'TAVASZ', 'Tavaszi átvizsgálás', NULL);
INSERT INTO code_list VALUES ('srv_marketing_campaign', 2, 'KLIMA', 'Klímatisztítás akció', NULL);
INSERT INTO code_list VALUES ('art_booking_group', 1, 'ALK', 'Alkatrész könyvelési csoport', NULL);
INSERT INTO code_list VALUES ('art_booking_group', 2, 'OLAJ', 'Kenőanyag könyvelési csoport', NULL);
INSERT INTO code_list VALUES ('workform_paytype', 1, 'UGY', 'Ügyfél', NULL);
INSERT INTO code_list VALUES ('workform_paytype', 2, 'GAR', 'Garancia', NULL);
INSERT INTO code_list VALUES ('workform_paytype', 3, 'BELSO', 'Belső', NULL);
INSERT INTO code_list VALUES ('condition', 1, 'UJ', 'Új', NULL);
INSERT INTO code_list VALUES ('condition', 2, 'HASZ', 'Használt', NULL);
INSERT INTO code_list VALUES ('condition', 3, 'FELU', 'Felújított', NULL);
INSERT INTO code_list VALUES ('guar_claim_type', 1, 'GAR', 'Garanciális igény', NULL);
INSERT INTO code_list VALUES ('guar_claim_type', 2, 'KUL', 'Kulancia', NULL);
INSERT INTO code_list VALUES ('guar_claim_type', 3, 'VIS', 'Visszahívás', NULL);
INSERT INTO code_list VALUES ('ows_status', 1, 'NYIT', 'Nyitott', NULL);
INSERT INTO code_list VALUES ('ows_status', 2, 'ELF', 'Elfogadva', NULL);
INSERT INTO code_list VALUES ('ows_status', 3, 'ELUT', 'Elutasítva', NULL);
INSERT INTO code_list VALUES ('vin_wmi_brand', 1, 'WF0', 'FORD', NULL);
INSERT INTO code_list VALUES ('vin_wmi_brand', 2, 'VF3', 'PEUGEOT', NULL);
INSERT INTO code_list VALUES ('vin_wmi_brand', 3, 'WDD', 'MERCEDES-BENZ', NULL);
INSERT INTO code_list VALUES ('sales_category', 1, 'UJ', 'Új autó értékesítés', NULL);
INSERT INTO code_list VALUES ('sales_category', 2, 'HASZ', 'Használt autó értékesítés', NULL);
INSERT INTO code_list VALUES ('sales_category', 3, 'FLT', 'Flotta értékesítés', NULL);
INSERT INTO code_list VALUES ('gk_elabe_jogcimek', 1, 'ELAD', 'Eladás', NULL);
INSERT INTO code_list VALUES ('gk_elabe_jogcimek', 2, 'BIZ', 'Bizományi értékesítés', NULL);
INSERT INTO code_list VALUES ('server_job_state', 1, 'W', 'Várakozik', NULL);
INSERT INTO code_list VALUES ('server_job_state', 2, 'R', 'Fut', NULL);
INSERT INTO code_list VALUES ('server_job_state', 3, 'D', 'Kész', NULL);
INSERT INTO code_list VALUES ('server_job_state', 4, 'E', 'Hibás', NULL);
INSERT INTO code_list VALUES ('ziz_type', 1, 'Z1', 'Zárolt', NULL);
INSERT INTO code_list VALUES ('ziz_type', 2, 'Z2', 'Ideiglenesen zárolt', NULL);
INSERT INTO code_list VALUES ('file_format_type', 1, 'CSV', 'Pontosvesszővel tagolt szöveg', NULL);
INSERT INTO code_list VALUES ('file_format_type', 2, 'FIX', 'Fix hosszú mezők', NULL);
INSERT INTO code_list VALUES ('file_format_type', 3, 'XML', 'XML', NULL);
INSERT INTO code_list VALUES ('inv_prefix', 1, 'SZ', 'Számla', NULL);
INSERT INTO code_list VALUES ('inv_prefix', 2, 'ESZ', 'Előlegszámla', NULL);
INSERT INTO code_list VALUES ('inv_prefix', 3, 'JSZ', 'Javítási számla', NULL);
INSERT INTO code_list VALUES ('price_multiplier_type', 1, 'SZ', 'Szorzó', NULL);
INSERT INTO code_list VALUES ('price_multiplier_type', 2, 'FIX', 'Fix ár', NULL);
INSERT INTO code_list VALUES ('file_line_tab_types', 1, 'FEJ', 'Fejléc sor', NULL);
INSERT INTO code_list VALUES ('file_line_tab_types', 2, 'TET', 'Tétel sor', NULL);
INSERT INTO code_list VALUES ('file_line_tab_types', 3, 'LAB', 'Lábléc sor', NULL);
INSERT INTO code_list VALUES ('file_field_types', 1, 'C', 'Szöveg', NULL);
INSERT INTO code_list VALUES ('file_field_types', 2, 'N', 'Szám', NULL);
INSERT INTO code_list VALUES ('file_field_types', 3, 'D', 'Dátum', NULL);
INSERT INTO code_list VALUES ('sprint_sale_type', 1, 'NORM', 'Normál eladás', NULL);
INSERT INTO code_list VALUES ('sprint_sale_type', 2, 'AKC', 'Akciós eladás', NULL);
INSERT INTO code_list VALUES ('customer_account_type', 1, 'VEVO', 'Vevő folyószámla', NULL);
INSERT INTO code_list VALUES ('customer_account_type', 2, 'SZALL', 'Szállító folyószámla', NULL);
INSERT INTO code_list VALUES ('felszolitas_tipus', 1, '1', 'Első fizetési felszólítás', NULL);
INSERT INTO code_list VALUES ('felszolitas_tipus', 2, '2', 'Második fizetési felszólítás', NULL);
INSERT INTO code_list VALUES ('felszolitas_tipus', 3, 'UGYV', 'Ügyvédi felszólítás', NULL);
INSERT INTO code_list VALUES ('qrcode_types', 1, 'SZ', 'Számla QR-kód', NULL);
INSERT INTO code_list VALUES ('qrcode_types', 2, 'MUN', 'Munkalap QR-kód', NULL);
INSERT INTO code_list VALUES ('cus_address_kind', 1, 'SZEK', 'Székhely', NULL);
INSERT INTO code_list VALUES ('cus_address_kind', 2, 'LEV', 'Levelezési cím', NULL);
INSERT INTO code_list VALUES ('cus_address_kind', 3, 'SZALL', 'Szállítási cím', NULL);
INSERT INTO code_list VALUES ('wkf_checklist_names', 1, 'ATV', 'Átvételi ellenőrzőlista', NULL);
INSERT INTO code_list VALUES ('wkf_checklist_names', 2, 'ATAD', 'Átadási ellenőrzőlista', NULL);
INSERT INTO code_list VALUES ('attachment_type', 1, 'KEP', 'Fénykép', NULL);
INSERT INTO code_list VALUES ('attachment_type', 2, 'PDF', 'PDF dokumentum', NULL);
INSERT INTO code_list VALUES ('attachment_type', 3, 'SZERZ', 'Szerződés', NULL);
INSERT INTO code_list VALUES ('stock_type', 1, 'ALK', 'Alkatrész raktár', NULL);
INSERT INTO code_list VALUES ('stock_type', 2, 'GEPJ', 'Gépjármű raktár', NULL);
INSERT INTO code_list VALUES ('stock_type', 3, 'KONS', 'Konszignációs raktár', NULL);
INSERT INTO code_list VALUES ('sup_order_type', 1, 'NORM', 'Normál rendelés', NULL);
INSERT INTO code_list VALUES ('sup_order_type', 2, 'SURG', 'Sürgős rendelés', NULL);
INSERT INTO code_list VALUES ('sup_order_type', 3, 'KESZL', 'Készletfeltöltő rendelés', NULL);
INSERT INTO code_list VALUES ('bordtype', 1, 'NORM', 'Normál vevői rendelés', NULL);
INSERT INTO code_list VALUES ('bordtype', 2, 'ELO', 'Előleges rendelés', NULL);
INSERT INTO code_list VALUES ('volm_service_category', 1, 'SZERV', 'Szerviz', NULL);
INSERT INTO code_list VALUES ('volm_service_category', 2, 'GUMI', 'Gumiszerviz', NULL);
INSERT INTO code_list VALUES ('volm_mobilities_category', 1, 'CSERE', 'Csereautó', NULL);
INSERT INTO code_list VALUES ('volm_mobilities_category', 2, 'TAXI', 'Taxi', NULL);
INSERT INTO code_list VALUES ('email_role', 1, 'SZAMLA', 'Számla értesítő', NULL);
INSERT INTO code_list VALUES ('email_role', 2, 'MUNKA', 'Munkalap értesítő', NULL);
INSERT INTO code_list VALUES ('invbook', 1, 'SZ', 'Kimenő számlák könyve', NULL);
INSERT INTO code_list VALUES ('invbook', 2, 'BESZ', 'Bejövő számlák könyve', NULL);
INSERT INTO code_list VALUES ('replacement', 1, 'WF0', 'Csere: régi cikkszám helyett új', NULL);
INSERT INTO code_list VALUES ('wkf_footers', 1, 'ALT', 'Általános munkalap lábléc', NULL);
INSERT INTO code_list VALUES ('wkf_footers', 2, 'GAR', 'Garanciális munkalap lábléc', NULL);
INSERT INTO code_list VALUES ('footers', 1, 'SZ', 'Számla lábléc', NULL);
INSERT INTO code_list VALUES ('footers', 2, 'SZL', 'Szállítólevél lábléc', NULL);
INSERT INTO code_list VALUES ('workers_by_code', 2, '2', 'Kiss Anna', NULL);
INSERT INTO code_list VALUES ('workers_by_code', 3, '3', 'Nagy Béla', NULL);
INSERT INTO code_list VALUES ('user_statcode', 1, 'KSH1', '45.20 Gépjárműjavítás', NULL);
INSERT INTO code_list VALUES ('user_statcode', 2, 'KSH2', '45.32 Gépjárműalkatrész-kiskereskedelem', NULL);
INSERT INTO code_list VALUES ('movetypes', 1, 'BEV', 'Bevételezés', NULL);
INSERT INTO code_list VALUES ('movetypes', 2, 'KIAD', 'Kiadás', NULL);
INSERT INTO code_list VALUES ('movetypes', 3, 'ATR', 'Raktárközi átadás', NULL);
INSERT INTO code_list VALUES ('work_status', 1, 'NY', 'Nyitott', NULL);
INSERT INTO code_list VALUES ('work_status', 2, 'FOLY', 'Folyamatban', NULL);
INSERT INTO code_list VALUES ('work_status', 3, 'LEZ', 'Lezárt', NULL);
INSERT INTO code_list VALUES ('work_status', 4, 'SZ', 'Számlázott', NULL);
INSERT INTO code_list VALUES ('workitem_type', 1, 'MUNKA', 'Munkadíj', NULL);
INSERT INTO code_list VALUES ('workitem_type', 2, 'ALK', 'Alkatrész', NULL);
INSERT INTO code_list VALUES ('workitem_type', 3, 'ANY', 'Anyag', NULL);
INSERT INTO code_list VALUES ('move_temp_type', 1, 'BEV', 'Bevételezés', NULL);
INSERT INTO code_list VALUES ('move_temp_type', 2, 'KIAD', 'Kiadás', NULL);
INSERT INTO code_list VALUES ('buyer_order_type', 1, 'NORM', 'Normál', NULL);
INSERT INTO code_list VALUES ('buyer_order_type', 2, 'ELO', 'Előlegfizetéses', NULL);
INSERT INTO code_list VALUES ('order_type', 1, 'SZAL', 'Szállítói rendelés', NULL);
INSERT INTO code_list VALUES ('order_type', 2, 'VEV', 'Vevői rendelés', NULL);
INSERT INTO code_list VALUES ('wschedule_type', 1, 'SZERV', 'Szervizidőpont', NULL);
INSERT INTO code_list VALUES ('wschedule_type', 2, 'ATAD', 'Autóátadás', NULL);
INSERT INTO code_list VALUES ('printers', 1, 'PDF', 'PDF nyomtató', NULL);
INSERT INTO code_list VALUES ('printers', 2, 'IRODA', 'Irodai lézernyomtató', NULL);
INSERT INTO code_list VALUES ('orign', 1, 'HU', 'Magyarország', NULL);
INSERT INTO code_list VALUES ('orign', 2, 'DE', 'Németország', NULL);
INSERT INTO code_list VALUES ('orign', 3, 'JP', 'Japán', NULL);
INSERT INTO code_list VALUES ('guar_programcode', 1, 'STD', 'Alapgarancia', NULL);
INSERT INTO code_list VALUES ('guar_programcode', 2, 'EXT', 'Kiterjesztett garancia', NULL);
INSERT INTO code_list VALUES ('accessories', 1, 'SZNY', 'Szőnyegkészlet', NULL);
INSERT INTO code_list VALUES ('accessories', 2, 'VH', 'Vonóhorog', NULL);
INSERT INTO code_list VALUES ('accessories', 3, 'TETO', 'Tetőcsomagtartó', NULL);
INSERT INTO code_list VALUES ('order_state', 1, 'NY', 'Nyitott', NULL);
INSERT INTO code_list VALUES ('order_state', 2, 'VISSZ', 'Visszaigazolt', NULL);
INSERT INTO code_list VALUES ('order_state', 3, 'TELJ', 'Teljesítve', NULL);
INSERT INTO code_list VALUES ('ows_pseudo_codes', 1, 'PS01', 'Diagnosztika', NULL);
INSERT INTO code_list VALUES ('ows_pseudo_codes', 2, 'PS02', 'Átvizsgálás', NULL);
INSERT INTO code_list VALUES ('default_ssc', 1, '1', 'Alapértelmezett keresés', NULL);
INSERT INTO code_list VALUES ('file_format', 1, 'ALK', 'Alkatrész árlista', NULL);
INSERT INTO code_list VALUES ('file_format', 2, 'SZALL', 'Szállítói számla', NULL);
INSERT INTO code_list VALUES ('checklist_denial_reasons', 1, 'NEM', 'Ügyfél nem kérte', NULL);
INSERT INTO code_list VALUES ('checklist_denial_reasons', 2, 'IDO', 'Nincs idő', NULL);
INSERT INTO code_list VALUES ('deferred_reasons', 1, 'ALK', 'Alkatrészre vár', NULL);
INSERT INTO code_list VALUES ('deferred_reasons', 2, 'UGY', 'Ügyfél döntésére vár', NULL);
INSERT INTO code_list VALUES ('part_suppliers', 1, 'BOSCH', 'Robert Bosch Kft.', NULL);
INSERT INTO code_list VALUES ('part_suppliers', 2, 'MOTORPRO', 'Motorpro Kft.', NULL);
INSERT INTO code_list VALUES ('file_linetypes', 1, 'F', 'Fejléc', NULL);
INSERT INTO code_list VALUES ('file_linetypes', 2, 'T', 'Tétel', NULL);
INSERT INTO code_list VALUES ('interface_type', 1, 'NAV', 'NAV interfész', NULL);
INSERT INTO code_list VALUES ('interface_type', 2, 'GYARTO', 'Gyártói interfész', NULL);
INSERT INTO code_list VALUES ('user_by_code', 2, '2', 'Kiss Anna', NULL);
INSERT INTO code_list VALUES ('user_by_code', 3, '3', 'Nagy Béla', NULL);
INSERT INTO code_list VALUES ('credit_note_link', 1, 'STORNO', 'Sztornó számla', NULL);
INSERT INTO code_list VALUES ('credit_note_link', 2, 'HELY', 'Helyesbítő számla', NULL);
INSERT INTO code_list VALUES ('interface_dealer_code', 1, '12345', 'Autóház Kft. kereskedői kód', NULL);
INSERT INTO code_list VALUES ('sm_functioncodes', 1, 'SM01', 'Szerviz menedzser', NULL);
INSERT INTO code_list VALUES ('sm_functioncodes', 2, 'SM02', 'Alkatrész menedzser', NULL);
INSERT INTO code_list VALUES ('work_order_product_line', 1, 'SZEM', 'Személyautó', NULL);
INSERT INTO code_list VALUES ('work_order_product_line', 2, 'HASZ', 'Haszongépjármű', NULL);
INSERT INTO code_list VALUES ('labour_category', 1, 'A', 'A kategória', NULL);
INSERT INTO code_list VALUES ('labour_category', 2, 'B', 'B kategória', NULL);
INSERT INTO code_list VALUES ('labour_category', 3, 'C', 'C kategória', NULL);
INSERT INTO code_list VALUES ('foremen', 2, '2', 'Kiss Anna', NULL);
INSERT INTO code_list VALUES ('foremen', 3, '3', 'Nagy Béla', NULL);
INSERT INTO code_list VALUES ('car_type', 1, 'FOCUS', 'Ford Focus', NULL);
INSERT INTO code_list VALUES ('car_type', 2, 'KUGA', 'Ford Kuga', NULL);
INSERT INTO code_list VALUES ('car_type', 3, '308', 'Peugeot 308', NULL);
INSERT INTO code_list VALUES ('checklist_masterdata', 1, 'OLAJ', 'Olajszint ellenőrzés', NULL);
INSERT INTO code_list VALUES ('checklist_masterdata', 2, 'FEK', 'Fékek ellenőrzése', NULL);
INSERT INTO code_list VALUES ('checklist_masterdata', 3, 'GUMI', 'Gumiabroncsok ellenőrzése', NULL);
INSERT INTO code_list VALUES ('versioned_data_value', 1, 'V1', 'Első változat', NULL);
INSERT INTO code_list VALUES ('inv_memo', 1, 'FIZ', 'Fizetési határidő: 8 nap', NULL);
INSERT INTO code_list VALUES ('inv_memo', 2, 'KOSZ', 'Köszönjük a vásárlást!', NULL);
