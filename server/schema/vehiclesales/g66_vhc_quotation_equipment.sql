-- The mandatory extra a colour or upholstery of the option catalogue brings with it, which
-- the quotation adds as an extra of its order.
ALTER TABLE ncar_options ADD COLUMN kotelezo_extra_id INTEGER;
-- Demo: a sports package that the race-red colour needs, priced on the basic types, and an
-- accessory of the demo quotation.
INSERT INTO ncar_options (options_id, brand_id, options_type, options_code, options_name, deleted, options_note)
VALUES (6601, 1, 'E', 'SP1', 'Sport csomag', NULL, 'Sportülések és 18 colos keréktárcsák');
UPDATE ncar_options SET kotelezo_extra_id = 6601 WHERE options_id = 5;
INSERT INTO ncar_options_price2 (options_price2_id, options_type, options_name, options_id, sell_tax_id,
                                 sell_currency_id, sell_price_ne, sell_price_br, purc_tax_id, purc_currency_id,
                                 purc_price_ne, purc_price_br, options_code)
VALUES (6601, 'E', 'Sport csomag', 6601, 1, 1, 236220, 300000, 1, 1, 160000, 203200, 'SP1');
INSERT INTO ncar_tartozek (tartozek_id, fcj_id, basic_data_id, fcj_name, chk_szamlara, sell_price_ne, sell_price_br,
                           sell_tax_id)
VALUES (6601, 0, '6501', 'Gumiszőnyeg garnitúra', '1', 40000, 50800, 1);
-- The note of an option of a vehicle order, shown as the hint of its list.
ALTER TABLE ncar_options_price ADD COLUMN options_note VARCHAR2(400);
