-- Tyre storage: the tyre data of a stored set (registers, worker, accessories) on the
-- voucher's second text line and on its working copy, the stock line kept under the
-- vehicle (serial number = car guid) and the rack locator, the six tyre registers as
-- statistical code types, the four storage articles named by system parameters, the
-- receipt prefix of move type 20 and the right to take sets in and give them back.
ALTER TABLE storemove_memo ADD COLUMN tire_type_id INTEGER;
ALTER TABLE storemove_memo ADD COLUMN tire_unit_id INTEGER;
ALTER TABLE storemove_memo ADD COLUMN tire_brand_id_1 INTEGER;
ALTER TABLE storemove_memo ADD COLUMN tire_size_id_1 INTEGER;
ALTER TABLE storemove_memo ADD COLUMN tire_brand_id_2 INTEGER;
ALTER TABLE storemove_memo ADD COLUMN tire_size_id_2 INTEGER;
ALTER TABLE storemove_memo ADD COLUMN tire_load_id INTEGER;
ALTER TABLE storemove_memo ADD COLUMN tire_speed_id INTEGER;
ALTER TABLE storemove_memo ADD COLUMN worker_id INTEGER;
ALTER TABLE storemove_memo ADD COLUMN wheel_covers INTEGER;
ALTER TABLE storemove_memo ADD COLUMN center_caps INTEGER;
ALTER TABLE storemove_memo ADD COLUMN wheel_nuts INTEGER;

-- The working copy's tyre line (memo_type 'TYRE', temp_id = the temporary head).
ALTER TABLE move_temp_memo ADD COLUMN tire_type_id INTEGER;
ALTER TABLE move_temp_memo ADD COLUMN tire_unit_id INTEGER;
ALTER TABLE move_temp_memo ADD COLUMN tire_brand_id_1 INTEGER;
ALTER TABLE move_temp_memo ADD COLUMN tire_size_id_1 INTEGER;
ALTER TABLE move_temp_memo ADD COLUMN tire_brand_id_2 INTEGER;
ALTER TABLE move_temp_memo ADD COLUMN tire_size_id_2 INTEGER;
ALTER TABLE move_temp_memo ADD COLUMN tire_load_id INTEGER;
ALTER TABLE move_temp_memo ADD COLUMN tire_speed_id INTEGER;
ALTER TABLE move_temp_memo ADD COLUMN worker_id INTEGER;
ALTER TABLE move_temp_memo ADD COLUMN wheel_covers INTEGER;
ALTER TABLE move_temp_memo ADD COLUMN center_caps INTEGER;
ALTER TABLE move_temp_memo ADD COLUMN wheel_nuts INTEGER;
ALTER TABLE move_temp_memo ADD COLUMN tire_state_fl NUMBER(5,1);
ALTER TABLE move_temp_memo ADD COLUMN tire_state_fr NUMBER(5,1);
ALTER TABLE move_temp_memo ADD COLUMN tire_state_rl NUMBER(5,1);
ALTER TABLE move_temp_memo ADD COLUMN tire_state_rr NUMBER(5,1);

-- A move kept under a serial number and a locator (stored sets: the car guid and the
-- rack); its reversal takes the same store row back.
ALTER TABLE storemove ADD COLUMN serial_number VARCHAR2(60);
ALTER TABLE storemove ADD COLUMN location VARCHAR2(20);

INSERT INTO statcode_type (statcodetype_id, name, code) VALUES
    (94601, 'Gumi egység', 'TYRE_UNIT'),
    (94602, 'Gumi márka', 'TYRE_BRAND'),
    (94603, 'Gumi típus', 'TYRE_TYPE'),
    (94604, 'Gumi méret', 'TYRE_SIZE'),
    (94605, 'Terhelési index', 'TYRE_LOAD'),
    (94606, 'Sebesség index', 'TYRE_SPEED');
INSERT INTO user_statcode (statcode_id, statcodetype_id, statcode, name) VALUES
    (94601, 94601, 'PNEU', 'Gumi'),
    (94602, 94601, 'RIM', 'Gumi felnivel'),
    (94611, 94602, 'MICHELIN', 'Michelin'),
    (94612, 94602, 'CONTI', 'Continental'),
    (94613, 94602, 'BRIDGEST', 'Bridgestone'),
    (94621, 94603, 'WINTER', 'Téli'),
    (94622, 94603, 'SUMMER', 'Nyári'),
    (94623, 94603, 'ALLSEASON', 'Négyévszakos'),
    (94631, 94604, '205/55R16', '205/55 R16'),
    (94632, 94604, '195/65R15', '195/65 R15'),
    (94633, 94604, '225/45R17', '225/45 R17'),
    (94641, 94605, '91', '91 (615 kg)'),
    (94642, 94605, '94', '94 (670 kg)'),
    (94651, 94606, 'H', 'H (210 km/h)'),
    (94652, 94606, 'V', 'V (240 km/h)');

-- The storage articles: what a stored set is on the stock.
INSERT INTO article (art_id, art_number, art_name, art_unit_id, stock_kept) VALUES
    (94601, 'TAROLT-TELI', 'Tárolt téli gumi', 1, 'y'),
    (94602, 'TAROLT-TELI-F', 'Tárolt téli gumi felnivel', 1, 'y'),
    (94603, 'TAROLT-NYARI', 'Tárolt nyári gumi', 1, 'y'),
    (94604, 'TAROLT-NYARI-F', 'Tárolt nyári gumi felnivel', 1, 'y');
INSERT INTO system_params (code, params_type, flag, num_value, str_value, description) VALUES
    ('teli_gumi', 'S', NULL, NULL, 'TAROLT-TELI', 'Tárolt téli gumi cikkszáma'),
    ('teli_gumi_felnivel', 'S', NULL, NULL, 'TAROLT-TELI-F', 'Tárolt téli gumi felnivel cikkszáma'),
    ('nyari_gumi', 'S', NULL, NULL, 'TAROLT-NYARI', 'Tárolt nyári gumi cikkszáma'),
    ('nyari_gumi_felnivel', 'S', NULL, NULL, 'TAROLT-NYARI-F', 'Tárolt nyári gumi felnivel cikkszáma'),
    ('winter_tyre_depht_min', 'F', NULL, 4, NULL, 'Téli gumi minimális profilmélysége (mm)'),
    ('winter_tyre_depht_recommend', 'F', NULL, 6, NULL, 'Téli gumi ajánlott profilmélysége (mm)'),
    ('spring_tyre_depht_min', 'F', NULL, 1.6, NULL, 'Nyári gumi minimális profilmélysége (mm)'),
    ('spring_tyre_depht_recommend', 'F', NULL, 3, NULL, 'Nyári gumi ajánlott profilmélysége (mm)'),
    ('gumi_storage_details', 'L', 'y', NULL, NULL, 'Gumi tárolás részletes adatokkal'),
    ('gumi_storage_look', 'L', NULL, NULL, NULL, 'Gumi tárolás érintőképernyős nézetben'),
    ('gumi_storage_labels', 'L', 'y', NULL, NULL, 'Gumi tárolás címke nyomtatás'),
    ('gumi_dot_sheet_contract', 'L', NULL, NULL, NULL, 'Gumi tárolási szerződés táblázatként');

INSERT INTO prefix (prefix_id, prefix_value, site_id, in_out, movetype_id, description, prefix_group_id, ser_length,
                    autoprint)
    VALUES (94601, 'GT', 1, 1, 20, 'Gumi tárolás', 4, 6, NULL);
INSERT INTO params_name (table_id, lang_id, record_id, description, memo)
    VALUES ('PREFIX', 1, 94601, 'Gumi tárolás', NULL);

INSERT INTO zsm_function (function_code, description)
SELECT f.code, f.description FROM (
    SELECT 'MOVETYPE_Tarol_atv' code, 'Gumi tárolás' description
    UNION ALL SELECT 'W-MOVETYPE_Tarol_atv', 'Gumi tárolás bevétele és kiadása') f
 WHERE NOT EXISTS (SELECT 1 FROM zsm_function z WHERE z.function_code = f.code);
-- The administrator and the service advisor keep the tyre store.
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES (1, 'MOVETYPE_Tarol_atv'),
                                                                   (1, 'W-MOVETYPE_Tarol_atv'),
                                                                   (3, 'MOVETYPE_Tarol_atv'),
                                                                   (3, 'W-MOVETYPE_Tarol_atv');

-- The demo set (Nagy Bt.'s Focus, winter tyres on rims) as the stock keeps it.
UPDATE voucher SET prefix_id = 94601, in_out_flag = 1 WHERE voucher_id = 94501;
UPDATE storemove SET art_id = 94602, item_no = 1, movetype_id = 20, to_site = 1, to_storetype_id = 8,
                     move_date = '2026-10-28 00:00:00', serial_number = '7E1C0A52-0000-4000-8000-000000000020',
                     location = 'G-12-03'
 WHERE storemove_id = 94501;
UPDATE storemove_memo SET tire_type_id = 94621, tire_unit_id = 94602, tire_brand_id_1 = 94611, tire_size_id_1 = 94631,
                          tire_brand_id_2 = 94611, tire_size_id_2 = 94631, tire_load_id = 94641, tire_speed_id = 94651,
                          wheel_covers = 0, center_caps = 4, wheel_nuts = 16
 WHERE storemove_memo_id = 94501;
INSERT INTO store (store_id, art_id, storetype_id, quantyty, site_id, serial_number, location)
    VALUES (94501, 94602, 8, 4, 1, '7E1C0A52-0000-4000-8000-000000000020', 'G-12-03');
