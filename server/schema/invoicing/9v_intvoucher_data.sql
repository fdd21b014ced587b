-- The customer-account bookkeeping of the demo installation is switched on, so that its
-- menu (with the opening invoices the administrator may record) is offered.
INSERT OR IGNORE INTO installed_interface (name, method) VALUES ('current_accounting', '');

-- The lines of a written internal voucher can be listed by the booking-group type of
-- their article: "A" parts, "K" lubricants (a group without one counts as "*").
CREATE TABLE art_booking_group_types (
    artgroup_id            INTEGER PRIMARY KEY,
    art_booking_group_type VARCHAR2(10) NOT NULL
);
INSERT INTO art_booking_group_types (artgroup_id, art_booking_group_type) VALUES (1, 'A'), (2, 'K');

-- A voucher another site sent is shown with its lines' numbers and texts.
ALTER TABLE internal_voucher_received_item ADD COLUMN item_no INTEGER;
ALTER TABLE internal_voucher_received_item ADD COLUMN description VARCHAR2(200);
ALTER TABLE internal_voucher_received_item ADD COLUMN memo VARCHAR2(2000);

-- What the internal voucher print tells of the vehicles: the new vehicle's extra
-- equipment (option type "E", beside its colour "C"), and the used vehicle's options.
INSERT INTO ncar_options_price (options_price_id, basic_data_id, options_type, options_name) VALUES
    (9701, 3, 'E', 'Téli csomag'),
    (9702, 3, 'E', 'Tolatókamera');
CREATE VIEW ucar_options AS
    SELECT basic_data_id, line_no options_id, extra_string options_name FROM ucar_equipment;

-- Rentals of the fleet's fixed assets: the asset's data, the contract, and each rental
-- with its hand-over and return. The voucher line that settles a rental (booking title
-- rent_final_book_id) names it.
ALTER TABLE fa_asset ADD COLUMN name VARCHAR2(100);
ALTER TABLE fa_asset ADD COLUMN beszerz_value NUMBER(16,2);
ALTER TABLE fa_asset ADD COLUMN asset_group VARCHAR2(60);
ALTER TABLE fa_asset ADD COLUMN fa_price_list VARCHAR2(60);
UPDATE fa_asset SET name = 'Ford Focus Trend BRL-104', beszerz_value = 6200000, asset_group = 'Bérautók',
       fa_price_list = 'Napi bérleti díjak 2026'
 WHERE fa_asset_id = 1;
CREATE TABLE fa_lend (
    lend_id      INTEGER PRIMARY KEY,
    contract_id  INTEGER,
    fa_asset_id  INTEGER,
    cus_approval VARCHAR2(100),
    driver_memo  VARCHAR2(200),
    km_out       INTEGER,
    km_in        INTEGER,
    fuel_out     INTEGER,
    fuel_in      INTEGER,
    out_date     DATE,
    in_date      DATE
);
ALTER TABLE internal_voucher_item ADD COLUMN lend_id INTEGER;
INSERT INTO inv_booking_codes (book_id, booking_category_id, booking_code, k_jogc_id, in_out_flag, description,
                               def_tax_id)
VALUES (9803, 3, 'BERLES', '813', 2, 'Bérleti díj elszámolás', NULL);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('INV_BOOKING_CODES', 1, 9803, 'Bérleti díj elszámolás');
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (9781, 100, 'rent_final_book_id', 'N', NULL, 9803, NULL, 'Bérlés elszámolásának jogcíme');
INSERT INTO fa_contract (contract_id, contract_number, cus_id) VALUES (9701, 'BSZ-2026/0012', 2);
INSERT INTO fa_lend (lend_id, contract_id, fa_asset_id, cus_approval, driver_memo, km_out, km_in, fuel_out, fuel_in,
                     out_date, in_date)
VALUES (9701, 9701, 1, 'Dunakanyar Flotta Kft. jóváhagyta', 'Sofőr: Tóth Gábor', 12480, 13215, 8, 6,
        '2026-12-02 08:30:00', '2026-12-05 17:15:00');

-- The demo rental settled between cost centres.
INSERT INTO internal_voucher_head (voucher_id, voucher_prefix, voucher_year, voucher_serial, prefix_id, voucher_date,
                                   internal_voucher_type_id, in_out_flag, site_id, other_site_id, other_costcover_id,
                                   own_costcover_id, memo, user_id, record_date, form_id)
VALUES (2, 'BK', 2026, 2, 9761, '2026-12-05 00:00:00', 5, 2, 1, 1, 2, 1, 'Bérautó elszámolás', 1,
        '2026-12-05 18:00:00', 9761);
INSERT INTO internal_voucher_item (item_id, voucher_id, item_no, temptype_id, arv_id, description, quantity,
                                   q_multiplayer, price, value, lst_hide, lend_id)
VALUES (9762, 2, 1, 7, 9803, 'Bérleti díj (3 nap)', 3, 1, 14500, 43500, 'U', 9701);

-- The print's fields for them: the vehicles' options and the rental.
UPDATE biz_szekcio SET SorHeight = 190 WHERE forms_id = 976102;
UPDATE biz_szekcio SET SorHeight = 170 WHERE forms_id = 976101;
UPDATE biz_mezo SET top = 170 WHERE formm_id = 9761018;
INSERT INTO biz_mezo (formm_id, forms_id, formm_tipus, hossz_ell, ertek, top, Left_, Height, Width, FontName,
                      Fontsize, Fontstylebold, Alignment, Vertalign, wordwrap) VALUES
    (9761019, 976102, 'C', 'n', 'Szín: #UGK_SZIN#   Extrák: #UGK_EXTRAK#', 130, 0, 18, 736, 'Arial', 9, NULL, '0', '1', NULL),
    (9761020, 976102, 'C', 'n', 'Használt gépjármű felszereltsége: #HGK_EXTRAK#', 150, 0, 18, 736, 'Arial', 9, NULL, '0', '1', NULL),
    (9761007, 976101, 'C', 'n', '#!BERLES_ADATOK#', 112, 0, 54, 736, 'Arial', 8, NULL, '0', '0', 'Y');
