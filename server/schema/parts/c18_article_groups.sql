-- Article groups as their register keeps them: the statistical-code types their parts
-- carry, the booking title of a group that is not stored, the order limits and flags,
-- the group's names per language and the brands a group belongs to.

ALTER TABLE artgroup ADD COLUMN statcodetype1_id INTEGER;
ALTER TABLE artgroup ADD COLUMN statcodetype2_id INTEGER;
ALTER TABLE artgroup ADD COLUMN statcodetype3_id INTEGER;
ALTER TABLE artgroup ADD COLUMN statcodetype4_id INTEGER;
ALTER TABLE artgroup ADD COLUMN statcodetype5_id INTEGER;
ALTER TABLE artgroup ADD COLUMN user_statcode1_required VARCHAR2(1);
ALTER TABLE artgroup ADD COLUMN user_statcode2_required VARCHAR2(1);
ALTER TABLE artgroup ADD COLUMN user_statcode3_required VARCHAR2(1);
ALTER TABLE artgroup ADD COLUMN user_statcode4_required VARCHAR2(1);
ALTER TABLE artgroup ADD COLUMN user_statcode5_required VARCHAR2(1);
ALTER TABLE artgroup ADD COLUMN book_id INTEGER;
ALTER TABLE artgroup ADD COLUMN def_transit_time INTEGER;
ALTER TABLE artgroup ADD COLUMN max_order_sell_price_diff NUMBER(12,2);
ALTER TABLE artgroup ADD COLUMN min_margin_diff NUMBER(12,2);
ALTER TABLE artgroup ADD COLUMN sellpricemod_at_receive VARCHAR2(1);
ALTER TABLE artgroup ADD COLUMN need_inv_partnumber VARCHAR2(1);
ALTER TABLE artgroup ADD COLUMN def_margin_id INTEGER GENERATED ALWAYS AS (margin_id) VIRTUAL;

CREATE TABLE artgroup_brand (
    artgroup_id INTEGER NOT NULL,
    brand_id    INTEGER NOT NULL,
    PRIMARY KEY (artgroup_id, brand_id)
);

-- The names kept so far beside the groups become their Hungarian names.
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo)
    SELECT 'ARTGROUP', 1, g.artgroup_id, NULL, g.description, NULL FROM artgroup g
     WHERE NOT EXISTS (SELECT 1 FROM params_name p WHERE p.table_id = 'ARTGROUP' AND p.lang_id = 1
                                                     AND p.record_id = g.artgroup_id);

-- Demo: the brake group belongs to the first brand.
INSERT INTO artgroup_brand (artgroup_id, brand_id) VALUES (101, 1);
