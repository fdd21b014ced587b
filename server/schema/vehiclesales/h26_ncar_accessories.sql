-- The accessories of new vehicles: the sale currency and rate an accessory of a deal was
-- priced in, the workshop menus' default KSH number the accessory editor needs, and three
-- accessories of the vehicle-accessory menu tree (root "N").
ALTER TABLE ncar_tartozek ADD COLUMN sell_currency_id INTEGER;
ALTER TABLE ncar_tartozek ADD COLUMN sell_currency_rate NUMBER;

INSERT INTO system_params (param_id, ref_id, code, params_type, num_value, description)
SELECT 19601, 100, 'def_menu_ksh', 'N', 11, 'Szerviz menük alapértelmezett KSH száma'
 WHERE NOT EXISTS (SELECT 1 FROM system_params WHERE code = 'def_menu_ksh');

INSERT INTO fcj_head (fcj_id, ref_id, menu_level, code, orign_id, job_type_id, last_level, fixed_price, tax_value,
                      tax_id, ksh_id, no_wkf_job, description)
VALUES (19601, 6, 2, 'N01', 4, 1, 'y', 120000, 32400, 1, 11, NULL, 'Téli gumi garnitúra felszerelve'),
       (19602, 6, 2, 'N02', 4, 1, 'y', 185000, 49950, 1, 11, NULL, 'Levehető vonóhorog'),
       (19603, 6, 2, 'N03', 4, 1, 'y', 24000, 6480, 1, 11, 'y', 'Gumiszőnyeg garnitúra');
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('FCJ_HEAD', 1, 19601, 'Téli gumi garnitúra felszerelve'), ('FCJ_HEAD', 1, 19602, 'Levehető vonóhorog'),
    ('FCJ_HEAD', 1, 19603, 'Gumiszőnyeg garnitúra');
-- Whether an accessory typed freely stays an item outside the price list.
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, description)
SELECT 19602, 100, 'ncar_tartozek_no_from_list', 'F', NULL, 'Új jármű tartozék árjegyzéken kívül is felvehető'
 WHERE NOT EXISTS (SELECT 1 FROM system_params WHERE code = 'ncar_tartozek_no_from_list');
