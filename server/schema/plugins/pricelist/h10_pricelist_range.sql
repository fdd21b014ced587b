-- The price-list plug-in's database side: the columns its range tables still miss and a
-- small range of one make (ids 43000-43999) for the import, export and price-list windows.

ALTER TABLE ksh_number ADD COLUMN description VARCHAR2(60);
ALTER TABLE fuel ADD COLUMN fuel_guid VARCHAR2(20);

INSERT INTO ncar_brand (brand_id, brand, default_type, deleted, from_service) VALUES (43001, 'ŠKODA', NULL, NULL, NULL);

INSERT INTO ncar_model (model_id, brand_id, model, deleted, from_service) VALUES
    (43001, 43001, 'Octavia', NULL, NULL),
    (43002, 43001, 'Fabia', NULL, NULL);

INSERT INTO ncar_model_year (model_year_id, model_id, model_year_str, memo, deleted) VALUES
    (43001, 43001, '2026', NULL, NULL),
    (43002, 43002, '2026', NULL, NULL);

INSERT INTO ncar_motortype (ncar_motortype_id, brand_id, motortype, memo, deleted, from_service, ccm, power_le,
                            power_kw, fuel_id) VALUES
    (43001, 43001, '1.5 TSI 150 LE DSG', NULL, NULL, NULL, 1498, 150, 110, 1),
    (43002, 43001, '2.0 TDI 116 LE', NULL, NULL, NULL, 1968, 116, 85, 2),
    (43003, 43001, '1.0 TSI 95 LE', NULL, NULL, NULL, 999, 95, 70, 1);

INSERT INTO ncar_type (car_type_id, brand_id, model_id, type, memo, deleted, from_service) VALUES
    (43001, 43001, 43001, 'Style', NULL, NULL, NULL),
    (43002, 43001, 43001, 'Selection', NULL, NULL, NULL),
    (43003, 43001, 43002, 'Essence', NULL, NULL, NULL);

INSERT INTO ncar_design (design_id, design, memo, deleted, from_service) VALUES
    (43001, 'Combi', NULL, NULL, NULL),
    (43002, 'Ferdehátú', NULL, NULL, NULL);

INSERT INTO ncar_basic_type (basic_type_id, brand_id, model_id, model_year_id, car_type_id, design_id,
                             ncar_motortype_id, rendelheto, type_code, fajta, arres_fent, arres_lent, sell_tax_id,
                             sell_price_ne, sell_price_br, purc_price_ne, ksh_id, reg_vat_tax_id, reg_vat_price_ne)
VALUES
    (43001, 43001, 43001, 43001, 43001, 43001, 43001, 'Y', 'NX53CD', '0', 8, 8.695652, 1, 11023622.05,
     14000000, 10141732.29, NULL, 1, 450000),
    (43002, 43001, 43001, 43001, 43002, 43001, 43002, 'Y', 'NX53AD', '0', 8, 8.695652, 1, 11811023.62,
     15000000, 10866141.73, NULL, 1, 390000),
    (43003, 43001, 43002, 43002, 43003, 43002, 43003, 'Y', 'PJ33BZ', '0', 7, 7.526882, 1, 6299212.60,
     8000000, 5858267.72, NULL, 1, 300000);

INSERT INTO ncar_options (options_id, brand_id, options_type, options_code, options_name, deleted, options_note) VALUES
    (43001, 43001, 'E', 'PLG', 'Panoráma napfénytető', NULL, NULL),
    (43002, 43001, 'E', 'WIN', 'Téli csomag (fűthető ülések és kormány)', NULL, NULL),
    (43003, 43001, 'S', 'LED', 'LED fényszórók', NULL, NULL);

INSERT INTO ncar_options_price2 (options_price2_id, basic_type_id, options_type, options_name, options_id, arres_fent,
                                 arres_lent, sell_tax_id, sell_price_ne, sell_price_br, purc_price_ne, options_code)
VALUES
    (43001, 43001, 'E', 'Panoráma napfénytető', 43001, 10, 11.111111, 1, 393700.79, 500000, 354330.71, 'PLG'),
    (43002, 43001, 'E', 'Téli csomag (fűthető ülések és kormány)', 43002, 10, 11.111111, 1, 157480.31, 200000,
     141732.28, 'WIN'),
    (43003, 43001, 'S', 'LED fényszórók', 43003, 0, 0, 1, 0, 0, 0, 'LED'),
    (43004, 43003, 'E', 'Téli csomag (fűthető ülések és kormány)', 43002, 10, 11.111111, 1, 118110.24, 150000,
     106299.21, 'WIN');

UPDATE ksh_number SET description = 'Gépjármű alkatrészek' WHERE ksh_id = 11;
