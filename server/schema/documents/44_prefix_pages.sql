-- The voucher kinds as the prefix editor has pages for them, every field of a prefix
-- record, the lists its pages offer (movement, invoice, order and booking types,
-- payment types, the items of a prefix), the number layout's parameters, and the
-- mapping of imported invoices to incoming invoice prefixes.

-- The groups are the voucher kinds (1 quotation ... 7 internal voucher); the earlier
-- demo names did not say so.
ALTER TABLE prefix_group ADD COLUMN encrypt_artnumber VARCHAR2(1);
UPDATE prefix_group SET code = 'ARAJANLAT', description = 'Árajánlat', bizt_id = 1 WHERE prefix_group_id = 1;
UPDATE prefix_group SET code = 'RENDELES', description = 'Rendelés', bizt_id = 2 WHERE prefix_group_id = 2;
UPDATE prefix_group SET code = 'SZAMLA', description = 'Számla', bizt_id = 3 WHERE prefix_group_id = 3;
UPDATE prefix_group SET code = 'SZALLITO', description = 'Szállítólevél', bizt_id = 1 WHERE prefix_group_id = 4;
UPDATE prefix_group SET bizt_id = 1 WHERE prefix_group_id = 5;
UPDATE prefix_group SET code = 'BELSO', description = 'Belső bizonylat', bizt_id = 1 WHERE prefix_group_id = 7;
INSERT INTO prefix_group (prefix_group_id, code, description) VALUES (10, 'FELSZOLITAS', 'Felszólítás');
INSERT INTO prefix_group (prefix_group_id, code, description) VALUES (11, 'TARGYALAS', 'Jármű tárgyalási napló');
INSERT INTO prefix_group (prefix_group_id, code, description) VALUES (16, 'KOMPENZALO', 'Kompenzáló levél');
DELETE FROM params_name WHERE table_id = 'PREFIX_GROUP';
INSERT INTO params_name (table_id, lang_id, record_id, description)
    SELECT 'PREFIX_GROUP', 1, prefix_group_id, description FROM prefix_group;

-- The record's fields the earlier tables did not hold.
ALTER TABLE prefix ADD COLUMN costcover_id INTEGER;
ALTER TABLE prefix ADD COLUMN prefix_id1 INTEGER;
ALTER TABLE prefix ADD COLUMN prefix_id2 INTEGER;
ALTER TABLE prefix ADD COLUMN prefix_id3 INTEGER;
ALTER TABLE prefix ADD COLUMN export_prefix INTEGER;
ALTER TABLE prefix ADD COLUMN is_export VARCHAR2(1);
ALTER TABLE prefix ADD COLUMN receipt_limit NUMBER;
ALTER TABLE prefix ADD COLUMN copy_text_id01 INTEGER;
ALTER TABLE prefix ADD COLUMN copy_text_id02 INTEGER;
ALTER TABLE prefix ADD COLUMN copy_text_id03 INTEGER;
ALTER TABLE prefix ADD COLUMN copy_text_id04 INTEGER;
ALTER TABLE prefix ADD COLUMN copy_text_id05 INTEGER;
ALTER TABLE prefix ADD COLUMN copy_text_id06 INTEGER;
ALTER TABLE prefix ADD COLUMN copy_text_id07 INTEGER;
ALTER TABLE prefix ADD COLUMN copy_text_id08 INTEGER;
ALTER TABLE prefix ADD COLUMN copy_text_id09 INTEGER;
ALTER TABLE prefix ADD COLUMN copy_text_id10 INTEGER;
ALTER TABLE prefix ADD COLUMN variable_symbol VARCHAR2(20);
ALTER TABLE prefix ADD COLUMN job_type_id INTEGER;
ALTER TABLE prefix ADD COLUMN ugk_prefix VARCHAR2(1);
ALTER TABLE prefix ADD COLUMN cat_id INTEGER;
ALTER TABLE prefix ADD COLUMN voucher_format_id INTEGER;
ALTER TABLE prefix ADD COLUMN def_bank_id INTEGER;
ALTER TABLE prefix ADD COLUMN default_paytype_id INTEGER;
ALTER TABLE prefix ADD COLUMN csomag_lista INTEGER;
ALTER TABLE prefix ADD COLUMN export_to_mb_crm_enabled VARCHAR2(1);
ALTER TABLE prefix ADD COLUMN export_to_react_enabled VARCHAR2(1);
ALTER TABLE prefix ADD COLUMN print_cus_pdp_react_enabled VARCHAR2(1);
ALTER TABLE prefix ADD COLUMN no_cardata_print VARCHAR2(1);
ALTER TABLE prefix ADD COLUMN invoice_modify_after_print VARCHAR2(1);
ALTER TABLE prefix ADD COLUMN vhc_deposit_in_contract_curr VARCHAR2(1);
ALTER TABLE prefix ADD COLUMN reserve_at_ordering VARCHAR2(1);
ALTER TABLE prefix ADD COLUMN print_sellprice VARCHAR2(1);
ALTER TABLE prefix ADD COLUMN no_discount VARCHAR2(1);
ALTER TABLE prefix ADD COLUMN cre_date_sysdate VARCHAR2(1);
ALTER TABLE prefix ADD COLUMN serv_sh_and_inv VARCHAR2(1);
ALTER TABLE prefix ADD COLUMN warning_if_nullprice VARCHAR2(1);
ALTER TABLE prefix ADD COLUMN prohibit_if_nullprice VARCHAR2(1);
ALTER TABLE prefix ADD COLUMN print_freestore VARCHAR2(1);
ALTER TABLE prefix ADD COLUMN encrypt_artnumber VARCHAR2(1);
ALTER TABLE prefix ADD COLUMN guar_customer INTEGER;
ALTER TABLE prefix ADD COLUMN guar_inv_number_cus VARCHAR2(1);
ALTER TABLE prefix ADD COLUMN use_fix_price VARCHAR2(1);
ALTER TABLE prefix ADD COLUMN sprint_not_need VARCHAR2(1);
ALTER TABLE prefix ADD COLUMN shift_hor INTEGER;
ALTER TABLE prefix ADD COLUMN shift_ver INTEGER;
ALTER TABLE prefix ADD COLUMN excise_prefix VARCHAR2(1);
ALTER TABLE prefix ADD COLUMN not_print_subscribe VARCHAR2(1);
ALTER TABLE prefix ADD COLUMN serv_int_vou_listprice VARCHAR2(1);
ALTER TABLE prefix ADD COLUMN serv_int_vou_akt_suppl_price VARCHAR2(1);
ALTER TABLE prefix ADD COLUMN check_customer_credit_off VARCHAR2(1);
ALTER TABLE prefix ADD COLUMN rezsi_s NUMBER;
ALTER TABLE prefix ADD COLUMN max_overhead_value NUMBER;
ALTER TABLE prefix ADD COLUMN serv_int_vou_multiplayer NUMBER;
ALTER TABLE prefix ADD COLUMN auto_repair_time NUMBER;

-- Demo settings of the series: the invoice prints two copies with the original first,
-- the internal voucher's copies, the repair order's items.
UPDATE prefix SET copy_count = 2, default_paytype_id = 2 WHERE prefix_id = 1;
UPDATE prefix SET copy_text_id01 = 1, copy_text_id03 = 2 WHERE prefix_id = 8;
UPDATE prefix SET def_wkstat_id = 2, job_type_id = 1, cat_id = 1, use_fix_price = 'c' WHERE prefix_id = 3;
INSERT INTO prefix (prefix_id, prefix_value, site_id, in_out, movetype_id, description, prefix_group_id, ser_length)
    VALUES (12, 'RJ', 1, 2, 19, 'Raktárjegy kiadás', 5, 6);
INSERT INTO prefix (prefix_id, prefix_value, site_id, in_out, description, prefix_group_id, ser_length, is_receipt)
    VALUES (13, 'BL', 1, 2, 'Pénztári blokk', 19, 6, 'y');
INSERT INTO prefix (prefix_id, prefix_value, site_id, in_out, description, prefix_group_id, ser_length)
    VALUES (14, 'TN', 1, 2, 'Tárgyalási napló', 11, 6);
INSERT INTO params_name (table_id, lang_id, record_id, description)
    SELECT 'PREFIX', 1, prefix_id, description FROM prefix WHERE prefix_id IN (12, 13, 14);
INSERT INTO prefix_items (prefix_id, wptype_id, item_prefix_id) VALUES (3, 1, 1);
INSERT INTO prefix_items (prefix_id, vhc_neg_item_type_id) VALUES (14, 1);

-- Movement types with their direction (1 incoming, 2 outgoing).
CREATE TABLE movetype (
    movetype_id INTEGER PRIMARY KEY,
    in_out      INTEGER NOT NULL,
    description VARCHAR2(100) NOT NULL
);
INSERT INTO movetype VALUES (1, 2, 'Eladás');
INSERT INTO movetype VALUES (2, 1, 'Beszerzés');
INSERT INTO movetype VALUES (4, 1, 'Vevői visszáru');
INSERT INTO movetype VALUES (5, 2, 'Szállítói visszáru');
INSERT INTO movetype VALUES (7, 2, 'Belső felhasználás');
INSERT INTO movetype VALUES (8, 1, 'Belső visszavét');
INSERT INTO movetype VALUES (9, 1, 'Leltártöbblet');
INSERT INTO movetype VALUES (10, 2, 'Számlás eladás');
INSERT INTO movetype VALUES (11, 2, 'Szállítólevél kiadás');
INSERT INTO movetype VALUES (15, 1, 'Szállítólevél bevét');
INSERT INTO movetype VALUES (16, 2, 'Munkalap kiadás');
INSERT INTO movetype VALUES (19, 2, 'Raktárjegy kiadás');
INSERT INTO movetype VALUES (20, 1, 'Átvezetés be');
INSERT INTO movetype VALUES (21, 1, 'Munkalap visszavét');
INSERT INTO movetype VALUES (23, 1, 'Raktárjegy bevét');
INSERT INTO movetype VALUES (24, 2, 'Munkalap szállítólevél');
INSERT INTO movetype VALUES (25, 2, 'Átvezetés ki');
INSERT INTO movetype VALUES (26, 1, 'Konszignáció be');

-- Invoice types with their direction and the movement type their invoices make.
CREATE TABLE inv_type (
    inv_type_id INTEGER PRIMARY KEY,
    in_out      INTEGER NOT NULL,
    movetype_id INTEGER,
    description VARCHAR2(100) NOT NULL
);
INSERT INTO inv_type VALUES (1, 2, 1, 'Normál számla');
INSERT INTO inv_type VALUES (2, 2, 16, 'Munkalap számla');
INSERT INTO inv_type VALUES (3, 1, 2, 'Bejövő számla');
INSERT INTO inv_type VALUES (4, 1, NULL, 'Bejövő költségszámla');
INSERT INTO inv_type VALUES (5, 2, NULL, 'Előleg számla');
INSERT INTO inv_type VALUES (7, 2, NULL, 'Jármű számla');
INSERT INTO inv_type VALUES (8, 2, NULL, 'Új jármű számla');
INSERT INTO inv_type VALUES (9, 2, NULL, 'Használt jármű számla');
-- A customer return comes back into stock, so its invoice is incoming; it keeps clear of
-- the purchase types (3, 4, 6) that the purchase statistics add up.
INSERT INTO inv_type VALUES (16, 1, 4, 'Vevői visszáru számla');
INSERT INTO inv_type VALUES (23, 2, NULL, 'Garanciális számla');

-- Booking codes of invoices by kind (1 invoice items, 3 internal vouchers, 12 defaults):
-- the prefix pages read the booking-code register's table (44_booking_codes.sql) by a
-- kind, direction and code of their own, given here to five of its codes.
ALTER TABLE inv_booking_codes ADD COLUMN kind INTEGER;
ALTER TABLE inv_booking_codes ADD COLUMN in_out INTEGER;
ALTER TABLE inv_booking_codes ADD COLUMN code VARCHAR2(20);
UPDATE inv_booking_codes SET kind = 12, in_out = NULL, code = '911' WHERE book_id = 1;
UPDATE inv_booking_codes SET kind = 12, in_out = NULL, code = '912' WHERE book_id = 2;
UPDATE inv_booking_codes SET kind = 1, in_out = 2, code = '466' WHERE book_id = 3;
UPDATE inv_booking_codes SET kind = 1, in_out = 1, code = '261' WHERE book_id = 4;
UPDATE inv_booking_codes SET kind = 3, in_out = 2, code = '529' WHERE book_id = 5;

-- Payment types and the kind of payment each stands for (ptype_type 2: transfer).
CREATE TABLE paytype (
    paytype_id  INTEGER PRIMARY KEY,
    ptype_type  INTEGER NOT NULL,
    description VARCHAR2(100) NOT NULL
);
INSERT INTO paytype VALUES (1, 1, 'Készpénz');
INSERT INTO paytype VALUES (2, 2, 'Átutalás 8 nap');
INSERT INTO paytype VALUES (3, 3, 'Bankkártya');
INSERT INTO paytype VALUES (4, 2, 'Átutalás 30 nap');

-- The kinds' lists add their items to the demo lists (an id already there stays).
INSERT OR IGNORE INTO code_list VALUES ('order_type', 1, 'A', 'Alkatrész rendelés', NULL);
INSERT OR IGNORE INTO code_list VALUES ('order_type', 11, 'J', 'Jármű rendelés', NULL);
INSERT OR IGNORE INTO code_list VALUES ('order_type', 13, 'S', 'Sürgős rendelés', NULL);
INSERT OR IGNORE INTO code_list VALUES ('order_type', 15, 'K', 'Készletfeltöltő rendelés', NULL);
INSERT OR IGNORE INTO code_list VALUES ('internal_voucher_type', 2, 'M', 'Munkalap belső bizonylat', NULL);
INSERT OR IGNORE INTO code_list VALUES ('internal_voucher_type', 3, 'F', 'Felhasználás', NULL);
INSERT OR IGNORE INTO code_list VALUES ('internal_voucher_type', 6, 'V', 'Visszavét', NULL);
INSERT OR IGNORE INTO code_list VALUES ('workform_paytype', 1, 'V', 'Vevő fizet', NULL);
INSERT OR IGNORE INTO code_list VALUES ('workform_paytype', 2, 'S', 'Szállítólevél', NULL);
INSERT OR IGNORE INTO code_list VALUES ('workform_paytype', 3, 'G', 'Garancia', NULL);
INSERT OR IGNORE INTO code_list VALUES ('workform_paytype', 4, 'B', 'Biztosító fizet', NULL);
INSERT OR IGNORE INTO code_list VALUES ('workform_paytype', 5, 'N', 'Nincs végbizonylat', NULL);
INSERT OR IGNORE INTO code_list VALUES ('workform_paytype', 6, 'U', 'Belső munka', NULL);
INSERT OR IGNORE INTO code_list VALUES ('workform_paytype', 7, 'K', 'Kulancia', NULL);
INSERT OR IGNORE INTO code_list VALUES ('workform_paytype', 10, 'J', 'Garancia számla', NULL);
INSERT OR IGNORE INTO code_list VALUES ('workform_paytype', 11, 'I', 'Importőr fizet', NULL);
INSERT OR IGNORE INTO code_list VALUES ('move_temp_type', 1, 'K', 'Kiadás', NULL);
INSERT OR IGNORE INTO code_list VALUES ('move_temp_type', 3, 'R', 'Rendelés', NULL);
INSERT OR IGNORE INTO code_list VALUES ('move_temp_type', 4, 'F', 'Foglalás', NULL);
INSERT OR IGNORE INTO code_list VALUES ('move_temp_type', 6, 'A', 'Árajánlat', NULL);
INSERT OR IGNORE INTO code_list VALUES ('move_temp_type', 7, 'E', 'Előleg', NULL);
INSERT OR IGNORE INTO code_list VALUES ('move_temp_type', 8, 'D', 'Díj', NULL);
INSERT OR IGNORE INTO code_list VALUES ('move_temp_type', 9, 'S', 'Selejt', NULL);
INSERT OR IGNORE INTO code_list VALUES ('move_temp_type', 10, 'L', 'Leltár', NULL);
INSERT OR IGNORE INTO code_list VALUES ('move_temp_type', 20, 'B', 'Beszámítás', NULL);
INSERT OR IGNORE INTO code_list VALUES ('vhc_neg_item_type', 1, 'P', 'Próbaút', NULL);
INSERT OR IGNORE INTO code_list VALUES ('vhc_neg_item_type', 2, 'A', 'Ajánlat', NULL);
INSERT OR IGNORE INTO code_list VALUES ('vhc_neg_item_type', 3, 'B', 'Beszámítás', NULL);
INSERT OR IGNORE INTO code_list VALUES ('orign', 1, 'H', 'Hazai', NULL);
INSERT OR IGNORE INTO code_list VALUES ('orign', 2, 'U', 'Használt (UGK)', NULL);
INSERT OR IGNORE INTO code_list VALUES ('work_status', 2, 'N', 'Nyitott', NULL);
INSERT OR IGNORE INTO code_list VALUES ('work_status', 3, 'F', 'Folyamatban', NULL);
INSERT OR IGNORE INTO code_list VALUES ('work_status', 4, 'K', 'Kész', NULL);
INSERT OR IGNORE INTO code_list VALUES ('labour_category', 1, 'A', 'Általános munkadíj', NULL);
INSERT OR IGNORE INTO code_list VALUES ('labour_category', 2, 'K', 'Karosszéria munkadíj', NULL);
INSERT OR IGNORE INTO code_list VALUES ('costcover', 1, 'SZ', 'Szerviz', NULL);

-- The number layout (all 0: six serial digits, no year or site in the text).
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (4301, 100, 'prefix_length', 'N', NULL, 0, NULL, 'Prefix hossz'),
    (4302, 100, 'prefix_full_length', 'N', NULL, 0, NULL, 'Prefix teljes hossz'),
    (4303, 100, 'prefix_year', 'N', NULL, 0, NULL, 'Prefixben év kezdete'),
    (4304, 100, 'prefix_year_length', 'N', NULL, 0, NULL, 'Prefixben év hossza'),
    (4305, 100, 'prefix_site', 'N', NULL, 0, NULL, 'Prefixben telep kezdete'),
    (4306, 100, 'prefix_char', 'S', NULL, NULL, NULL, 'Prefixben elválasztó karakter'),
    (4307, 100, 'prefix_char_p', 'N', NULL, 0, NULL, 'Prefixben elválasztó karakter kezdete');

-- Imported invoices by invoice type (and brand) to the incoming prefix they are
-- registered under.
CREATE TABLE inp_invtype_prefix (
    inv_type_id INTEGER NOT NULL,
    brand_id    INTEGER,
    prefix_id   INTEGER NOT NULL
);
INSERT INTO inp_invtype_prefix VALUES (1, NULL, 5);

INSERT INTO zsm_function (function_code, description) VALUES ('inv_footer', 'Számla láblécek szerkesztése');
INSERT INTO zsm_user_right VALUES (1, 'inv_footer');

-- Invoice footers keep a change log.
INSERT INTO tables (table_id, table_name, logged, log_key_column, log_guid_column, modifiable, new_enabled) VALUES
    (4301, 'INV_FOOTER', 'y', 'id', NULL, NULL, NULL);
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo) VALUES
    ('TABLES', 1, 4301, NULL, 'Számla láblécek', NULL);
