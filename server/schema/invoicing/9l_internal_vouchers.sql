-- Internal vouchers: bookings inside the company without a buyer (between the own site
-- and another site, or between cost centres). A draft (move_temp_head and its items) is
-- written into internal_voucher_head and internal_voucher_item; a reversal is a negated
-- copy that names the voucher it reverses. Vouchers received from other sites are kept
-- apart in internal_voucher_received.

CREATE TABLE internal_voucher_head (
    voucher_id               INTEGER PRIMARY KEY,
    voucher_prefix           VARCHAR2(10) NOT NULL,
    voucher_year             INTEGER NOT NULL,
    voucher_serial           INTEGER NOT NULL,
    prefix_id                INTEGER,
    voucher_date             DATE,
    internal_voucher_type_id INTEGER,
    in_out_flag              INTEGER,
    site_id                  INTEGER,
    other_site_id            INTEGER,
    other_costcover_id       INTEGER,
    own_costcover_id         INTEGER,
    memo                     VARCHAR2(60),
    supply_voucher_number    VARCHAR2(25),
    user_id                  INTEGER,
    car_id                   INTEGER,
    car_km                   INTEGER,
    wkf_id                   INTEGER,
    form_id                  INTEGER,
    vou_st_id                INTEGER,
    vou_std_id               INTEGER,
    cost_accepted            VARCHAR2(1),
    proforma                 VARCHAR2(1),
    order_no                 VARCHAR2(40),
    excise_voucher           INTEGER,
    record_date              DATE
);

ALTER TABLE internal_voucher_item ADD COLUMN voucher_id INTEGER;
ALTER TABLE internal_voucher_item ADD COLUMN item_no INTEGER;
ALTER TABLE internal_voucher_item ADD COLUMN temptype_id INTEGER;
ALTER TABLE internal_voucher_item ADD COLUMN arv_id INTEGER;
ALTER TABLE internal_voucher_item ADD COLUMN art_id INTEGER;
ALTER TABLE internal_voucher_item ADD COLUMN description VARCHAR2(200);
ALTER TABLE internal_voucher_item ADD COLUMN memo VARCHAR2(2000);
ALTER TABLE internal_voucher_item ADD COLUMN quantity NUMBER(14,4);
ALTER TABLE internal_voucher_item ADD COLUMN q_multiplayer NUMBER(14,4);
ALTER TABLE internal_voucher_item ADD COLUMN price NUMBER(16,4);
ALTER TABLE internal_voucher_item ADD COLUMN list_price NUMBER(16,4);
ALTER TABLE internal_voucher_item ADD COLUMN value NUMBER(16,4);
ALTER TABLE internal_voucher_item ADD COLUMN order_no VARCHAR2(40);
ALTER TABLE internal_voucher_item ADD COLUMN serial_number VARCHAR2(60);
ALTER TABLE internal_voucher_item ADD COLUMN lst_hide VARCHAR2(1);
ALTER TABLE internal_voucher_item ADD COLUMN storemove_id INTEGER;
ALTER TABLE internal_voucher_item ADD COLUMN unit_id INTEGER;
ALTER TABLE internal_voucher_item ADD COLUMN unitname VARCHAR2(20);
ALTER TABLE internal_voucher_item ADD COLUMN projectguid VARCHAR2(40);
ALTER TABLE internal_voucher_item ADD COLUMN original_item_id INTEGER;

CREATE TABLE internal_voucher_received (
    voucher_received_id      INTEGER PRIMARY KEY,
    site_code                VARCHAR2(10),
    voucher_prefix           VARCHAR2(10),
    voucher_year             INTEGER,
    voucher_serial           INTEGER,
    voucher_date             DATE,
    supply_voucher_number    VARCHAR2(25),
    internal_voucher_type_id INTEGER,
    in_out_flag              INTEGER,
    memo                     VARCHAR2(60),
    vou_st_id                INTEGER,
    vou_std_id               INTEGER
);
CREATE TABLE internal_voucher_received_item (
    item_id             INTEGER PRIMARY KEY,
    voucher_received_id INTEGER NOT NULL,
    temptype_id         INTEGER,
    order_no            VARCHAR2(40),
    value               NUMBER(16,4)
);

-- The kinds of internal vouchers as the windows name them.
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('INTERNAL_VOUCHER_TYPE', 1, 1, 'Vegyes készletmozgás'),
    ('INTERNAL_VOUCHER_TYPE', 1, 2, 'Munkalap belső bizonylat'),
    ('INTERNAL_VOUCHER_TYPE', 1, 3, 'Új gépjármű belső felhasználás'),
    ('INTERNAL_VOUCHER_TYPE', 1, 4, 'Használt gépjármű belső felhasználás'),
    ('INTERNAL_VOUCHER_TYPE', 1, 5, 'Költséghelyek közötti bizonylat'),
    ('INTERNAL_VOUCHER_TYPE', 1, 6, 'Új gépjármű átadás telephelyek között'),
    ('INTERNAL_VOUCHER_TYPE', 1, 7, 'Használt gépjármű átadás telephelyek között'),
    ('INTERNAL_VOUCHER_TYPE', 1, 8, 'Gépjármű csere');

-- Prefixes of the internal vouchers: between cost centres (free amounts and memo lines),
-- a new vehicle handed to another site, and a vehicle exchange (new and used vehicles).
INSERT INTO prefix (prefix_id, prefix_value, site_id, in_out, def_inv_book_id, description, prefix_group_id,
                    ser_length, internal_voucher_type_id)
VALUES (9761, 'BK', 1, 2, 9801, 'Költséghelyek közötti belső bizonylat', 7, 6, 5),
       (9762, 'BGA', 1, 2, 9802, 'Új gépjármű átadás', 7, 6, 6),
       (9763, 'BGC', 1, 2, 9802, 'Gépjármű csere', 7, 6, 8);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('PREFIX', 1, 9761, 'Költséghelyek közötti belső bizonylat'),
    ('PREFIX', 1, 9762, 'Új gépjármű átadás'),
    ('PREFIX', 1, 9763, 'Gépjármű csere');
INSERT INTO prefix_items (prefix_id, temptype_id) VALUES
    (9761, 7), (9761, 8),
    (9762, 9), (9762, 8),
    (9763, 9), (9763, 10), (9763, 8);

INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES ('intv_info', 'Belső bizonylat megtekintése');
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES ('intv_edit', 'Belső bizonylat rögzítése');
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES ('intv_storno', 'Belső bizonylat sztornózása');
INSERT OR IGNORE INTO zsm_user_right VALUES (1, 'intv_info');
INSERT OR IGNORE INTO zsm_user_right VALUES (1, 'intv_edit');
INSERT OR IGNORE INTO zsm_user_right VALUES (1, 'intv_storno');
INSERT OR IGNORE INTO zsm_user_right VALUES (1, 'can_view_beszerzar');
-- The kinds the administrator records.
INSERT INTO zsm_record_right VALUES
    (1, 'INTERNAL_VOUCHER_TYPE', 1, 'y'), (1, 'INTERNAL_VOUCHER_TYPE', 2, 'y'), (1, 'INTERNAL_VOUCHER_TYPE', 3, 'y'),
    (1, 'INTERNAL_VOUCHER_TYPE', 4, 'y'), (1, 'INTERNAL_VOUCHER_TYPE', 5, 'y'), (1, 'INTERNAL_VOUCHER_TYPE', 6, 'y'),
    (1, 'INTERNAL_VOUCHER_TYPE', 7, 'y'), (1, 'INTERNAL_VOUCHER_TYPE', 8, 'y');

INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (9771, 100, 'Not_print_price_intvoucher', 'F', NULL, NULL, NULL, 'Belső bizonylat nyomtatása ár nélkül'),
    (9772, 100, 'storno_performday_today', 'F', NULL, NULL, NULL, 'Sztornó teljesítése a mai napon'),
    (9773, 100, 'vtype_2_extra_discount_bookcode', 'N', NULL, NULL, NULL, 'Munkalap belső bizonylat extra engedmény jogcíme');

-- A written voucher between cost centres of the Budapest site.
INSERT INTO internal_voucher_head (voucher_id, voucher_prefix, voucher_year, voucher_serial, prefix_id, voucher_date,
                                   internal_voucher_type_id, in_out_flag, site_id, other_site_id, other_costcover_id,
                                   own_costcover_id, memo, user_id, record_date)
VALUES (1, 'BK', 2026, 1, 9761, '2026-12-01 00:00:00', 5, 2, 1, 1, 2, 1, 'Bemutató autó takarítása', 1,
        '2026-12-01 09:30:00');
INSERT INTO internal_voucher_item (item_id, voucher_id, item_no, temptype_id, arv_id, description, quantity,
                                   q_multiplayer, price, value, lst_hide)
VALUES (9761, 1, 1, 7, 9801, 'Belső felhasználás', 1, 1, 18500, 18500, 'U');

-- Records handed over to the accounting system's next export.
CREATE TABLE changes_send (
    id        INTEGER PRIMARY KEY,
    datatype  VARCHAR2(30) NOT NULL,
    datastr   VARCHAR2(200) NOT NULL,
    ident     VARCHAR2(100),
    custom_id VARCHAR2(60),
    user_name VARCHAR2(60),
    created   DATE
);

-- The line kinds of internal vouchers.
INSERT OR IGNORE INTO code_list (list_name, item_id, code, description) VALUES
    ('move_temp_type', 7, 'VEGY', 'Vegyes tétel'),
    ('move_temp_type', 8, 'MEGJ', 'Megjegyzés'),
    ('move_temp_type', 9, 'UGK', 'Új gépjármű'),
    ('move_temp_type', 10, 'HGK', 'Használt gépjármű');

-- The print layout of the internal vouchers (A4): one head for the vouchers between cost
-- centres and one for the vehicle vouchers, the cancellation banner, the lines and the total.
INSERT INTO biz_formatum (form_id, bizt_id, form_nev, befejez, system_type) VALUES
    (9761, 1, 'Belső bizonylat (A4)', NULL, NULL);
INSERT INTO biz_formatum_lang (id, biz_form_id, lang_id) VALUES (9761, 9761, 1);
UPDATE prefix SET default_format_id = 9761 WHERE prefix_id IN (9761, 9762, 9763);
INSERT INTO biz_szekcio (forms_id, form_id, sorsz, spr_nev, SorHeight, SorAttr, SorColor) VALUES
    (976101, 9761, 0, 'internal_vou_header_misc', 130, 0, 16777215),
    (976102, 9761, 1, 'internal_vou_header_car', 150, 0, 16777215),
    (976103, 9761, 2, 'internal_vou_strbanner', 24, 0, 16777215),
    (976104, 9761, 3, 'internal_vou_item_header_misc', 24, 0, 15790320),
    (976105, 9761, 4, 'internal_vou_item_header_car', 24, 0, 15790320),
    (976106, 9761, 5, 'internal_vou_item_misc', 20, 0, 16777215),
    (976107, 9761, 6, 'internal_vou_item_car', 20, 0, 16777215),
    (976108, 9761, 7, 'internal_vou_footer', 30, 0, 16777215),
    (976109, 9761, 8, 'biz_lapalja', 26, 0, 16777215);
INSERT INTO biz_mezo (formm_id, forms_id, formm_tipus, hossz_ell, ertek, top, Left_, Height, Width, FontName,
                      Fontsize, Fontstylebold, Alignment, Vertalign, wordwrap) VALUES
    (9761001, 976101, 'V', 'n', 'BELSŐ BIZONYLAT', 4, 0, 28, 300, 'Arial', 16, 'Y', '0', '1', NULL),
    (9761002, 976101, 'C', 'n', 'Bizonylatszám: #BB_NUMBER#', 8, 400, 20, 336, 'Arial', 10, 'Y', '1', '1', NULL),
    (9761003, 976101, 'C', 'n', '#PELDANYSZOVEG# #AKT_COPYTEXT#', 30, 400, 18, 336, 'Arial', 9, NULL, '1', '1', NULL),
    (9761004, 976101, 'C', 'n', 'Honnan: #SZALLITO_NEVE# #SAJAT_KOLTSEGHELY#   Hová: #VEVO_NEVE# #KOLTSEGHELY#', 50, 0, 18, 736, 'Arial', 10, NULL, '0', '1', NULL),
    (9761005, 976101, 'C', 'n', 'Kelte: #BB_DATE#   Kiállította: #BB_FROM#', 72, 0, 18, 600, 'Arial', 9, NULL, '0', '1', NULL),
    (9761006, 976101, 'C', 'n', 'Megjegyzés: #!BB_MEMO#', 92, 0, 18, 736, 'Arial', 9, NULL, '0', '1', NULL),
    (9761011, 976102, 'V', 'n', 'BELSŐ BIZONYLAT', 4, 0, 28, 300, 'Arial', 16, 'Y', '0', '1', NULL),
    (9761012, 976102, 'C', 'n', 'Bizonylatszám: #BB_NUMBER#', 8, 400, 20, 336, 'Arial', 10, 'Y', '1', '1', NULL),
    (9761013, 976102, 'C', 'n', '#PELDANYSZOVEG# #AKT_COPYTEXT#', 30, 400, 18, 336, 'Arial', 9, NULL, '1', '1', NULL),
    (9761014, 976102, 'C', 'n', 'Honnan: #SZALLITO_NEVE#   Hová: #KOLTSEGHELY#', 50, 0, 18, 736, 'Arial', 10, NULL, '0', '1', NULL),
    (9761015, 976102, 'C', 'n', 'Kelte: #BB_DATE#   Kiállította: #BB_FROM#', 70, 0, 18, 600, 'Arial', 9, NULL, '0', '1', NULL),
    (9761016, 976102, 'C', 'n', 'Új gépjármű: #UGK_MARKA# #UGK_MODELL# #UGK_FELSZERELTSEG# alváz: #UGK_ALVAZSZAM# motor: #UGK_MOTORSZAM# rend.sz.: #UGK_RENDELESSZAM#', 90, 0, 18, 736, 'Arial', 9, NULL, '0', '1', NULL),
    (9761017, 976102, 'C', 'n', 'Használt gépjármű: #HGK_MARKA# #HGK_MODELL# rendszám: #HGK_RENDSZAM# alváz: #HGK_ALVAZSZAM# rend.sz.: #HGK_RENDELESSZAM#', 110, 0, 18, 736, 'Arial', 9, NULL, '0', '1', NULL),
    (9761018, 976102, 'C', 'n', 'Megjegyzés: #!BB_MEMO#', 130, 0, 18, 736, 'Arial', 9, NULL, '0', '1', NULL),
    (9761021, 976103, 'C', 'n', '#!STORNO_FELIRAT# #!STORNOZOTT_BIZONYLAT#', 2, 0, 20, 736, 'Arial', 12, 'Y', '0', '1', NULL),
    (9761031, 976104, 'V', 'n', 'Megnevezés', 3, 2, 18, 400, 'Arial', 8, 'Y', '0', '1', NULL),
    (9761032, 976104, 'V', 'n', 'Mennyiség', 3, 406, 18, 120, 'Arial', 8, 'Y', '1', '1', NULL),
    (9761033, 976104, 'V', 'n', 'Érték', 3, 534, 18, 200, 'Arial', 8, 'Y', '1', '1', NULL),
    (9761041, 976105, 'V', 'n', 'Megnevezés', 3, 2, 18, 526, 'Arial', 8, 'Y', '0', '1', NULL),
    (9761042, 976105, 'V', 'n', 'Érték', 3, 534, 18, 200, 'Arial', 8, 'Y', '1', '1', NULL),
    (9761051, 976106, 'C', 'n', '#BB_DESCRIPTION#', 1, 2, 18, 400, 'Arial', 8, NULL, '0', '1', 'Y'),
    (9761052, 976106, 'C', 'n', '#BB_QUANTITY# #MENNYISEGI_EGYSEG#', 1, 406, 18, 120, 'Arial', 8, NULL, '1', '1', NULL),
    (9761053, 976106, 'C', 'n', '#BB_VALUE_NETTO# #BB_DEVIZA#', 1, 534, 18, 200, 'Arial', 8, NULL, '1', '1', NULL),
    (9761061, 976107, 'C', 'n', '#BB_DESCRIPTION#', 1, 2, 18, 526, 'Arial', 8, NULL, '0', '1', 'Y'),
    (9761062, 976107, 'C', 'n', '#BB_VALUE_NETTO# #BB_DEVIZA#', 1, 534, 18, 200, 'Arial', 8, NULL, '1', '1', NULL),
    (9761071, 976108, 'C', 'n', 'Összesen: #BB_VALUE_ALL# #BB_DEVIZA#', 6, 400, 20, 334, 'Arial', 10, 'Y', '1', '1', NULL),
    (9761081, 976109, 'C', 'n', 'Oldal: #!LAPSZAM#', 6, 536, 16, 200, 'Arial', 8, NULL, '1', '1', NULL);
