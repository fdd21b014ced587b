-- Discount conditions under the names of the discount register, their groups' validity,
-- and the sites a discount is limited to. Group 1 holds the contract discounts and
-- group 2 names the discount typed by hand; the promotions move to the groups after them.

ALTER TABLE discount RENAME COLUMN discount_value TO sell_discount;
ALTER TABLE discount ADD COLUMN cus_firm_flg VARCHAR2(1);
ALTER TABLE discount ADD COLUMN car_guid VARCHAR2(40);
ALTER TABLE discount ADD COLUMN vhc_age_category_id INTEGER;
ALTER TABLE discount ADD COLUMN margin_id INTEGER;
ALTER TABLE discount ADD COLUMN margin_range_id INTEGER;
ALTER TABLE discount ADD COLUMN statcode_id INTEGER;
ALTER TABLE discount ADD COLUMN stock_id INTEGER;
ALTER TABLE discount ADD COLUMN cat_id INTEGER;
ALTER TABLE discount ADD COLUMN worktype_id INTEGER;
ALTER TABLE discount ADD COLUMN part_ageing INTEGER;
ALTER TABLE discount ADD COLUMN own_margin NUMBER(8,4);
ALTER TABLE discount ADD COLUMN own_margin_imp NUMBER(8,4);
ALTER TABLE discount ADD COLUMN sellprice_multiplayer_stock NUMBER(8,4) NOT NULL DEFAULT 0;
ALTER TABLE discount ADD COLUMN max_discount NUMBER(8,4);
ALTER TABLE discount ADD COLUMN service_part_disc NUMBER(8,4) NOT NULL DEFAULT 0;
ALTER TABLE discount ADD COLUMN own_margin_service NUMBER(8,4);
ALTER TABLE discount ADD COLUMN fixed_price_service NUMBER(16,4);
ALTER TABLE discount ADD COLUMN sellprice_multiplayer_service NUMBER(8,4) NOT NULL DEFAULT 0;
ALTER TABLE discount ADD COLUMN max_discount_service NUMBER(8,4);
ALTER TABLE discount ADD COLUMN service_work_disc NUMBER(8,4) NOT NULL DEFAULT 0;
ALTER TABLE discount ADD COLUMN service_fcj_disc NUMBER(8,4) NOT NULL DEFAULT 0;
ALTER TABLE discount ADD COLUMN labour_add_charge NUMBER(8,4);
ALTER TABLE discount ADD COLUMN fixed_price_currency VARCHAR2(3);
ALTER TABLE discount ADD COLUMN price_multiplier_type VARCHAR2(20);
ALTER TABLE discount ADD COLUMN rentcar_disc NUMBER(8,4) NOT NULL DEFAULT 0;
CREATE INDEX discount_group ON discount (discount_head_id);

ALTER TABLE discount_head ADD COLUMN valid_from DATE;
ALTER TABLE discount_head ADD COLUMN valid_to DATE;

-- The promotions keep their names under their new group ids.
UPDATE params_name SET record_id = record_id + 2 WHERE table_id = 'DISCOUNT_HEAD' AND record_id IN (1, 2);
UPDATE discount SET discount_head_id = discount_head_id + 2 WHERE discount_head_id IN (1, 2);
UPDATE discount_head SET discount_head_id = discount_head_id + 2 WHERE discount_head_id IN (1, 2);
INSERT INTO discount_head (discount_head_id, code) VALUES (1, 'CONTRACT'), (2, 'HAND');
INSERT INTO params_name VALUES ('DISCOUNT_HEAD', 1, 1, NULL, 'Szerződéses engedmény', NULL);
INSERT INTO params_name VALUES ('DISCOUNT_HEAD', 1, 2, NULL, 'Kézi engedmény', NULL);
INSERT INTO params_name VALUES ('DISCOUNT_HEAD', 2, 1, NULL, 'Contract discount', NULL);
INSERT INTO params_name VALUES ('DISCOUNT_HEAD', 2, 2, NULL, 'Hand discount', NULL);

CREATE TABLE discount_site (
    discount_id INTEGER NOT NULL,
    site_id     INTEGER NOT NULL,
    PRIMARY KEY (discount_id, site_id)
);
