-- The claim and cost types as their register keeps them: a two-level tree below the
-- system categories (the types with a code), the vehicle module (null: both), claim or
-- cost, the default currency; the categories; the booking codes of a type, one of them
-- the default; the internal-voucher prefixes of the claims and costs.
ALTER TABLE vhc_claim_type ADD COLUMN claim_type_guid VARCHAR2(40);
ALTER TABLE vhc_claim_type ADD COLUMN parent_id INTEGER;
ALTER TABLE vhc_claim_type ADD COLUMN vhc_type INTEGER;
ALTER TABLE vhc_claim_type ADD COLUMN claim_cost INTEGER;
ALTER TABLE vhc_claim_type ADD COLUMN currency_id INTEGER;

CREATE TABLE vhc_claim_type_cat (
    claim_type_cat_id INTEGER PRIMARY KEY
);
INSERT INTO vhc_claim_type_cat (claim_type_cat_id) VALUES (1), (2), (3);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('VHC_CLAIM_TYPE_CAT', 1, 1, 'Jutalék'), ('VHC_CLAIM_TYPE_CAT', 1, 2, 'Költség'),
    ('VHC_CLAIM_TYPE_CAT', 1, 3, 'Gyártói támogatás');

CREATE TABLE vhc_claim_type_book (
    claim_type_id INTEGER NOT NULL,
    book_id       INTEGER NOT NULL,
    default_rec   VARCHAR2(1),
    PRIMARY KEY (claim_type_id, book_id)
);

-- The system categories the program knows by their codes.
UPDATE vhc_claim_type SET claim_type_cat_id = 1, claim_cost = 1, in_out = 1, currency_id = 1
 WHERE claim_type_code IN ('vhc_claim_type_fin_comm', 'vhc_claim_type_tpi_comm', 'vhc_claim_type_casco_comm',
                           'FIN_COMM', 'TPI_COMM', 'CASCO_COMM');
UPDATE vhc_claim_type SET claim_type_cat_id = 3, claim_cost = 1, in_out = 1, currency_id = 1
 WHERE claim_type_code IN ('vhc_claim_type_action', 'vhc_claim_type_fleet');
UPDATE vhc_claim_type SET claim_type_cat_id = 2, claim_cost = 2, in_out = 2, currency_id = 1
 WHERE claim_type_code = 'TRANSPORT';
UPDATE vhc_claim_type SET vhc_type = 1 WHERE claim_type_id IN (17101, 17102, 17103, 17104, 2651);
UPDATE vhc_claim_type SET claim_type_guid = 'C1A17E00-0000-4000-8000-0000000' || substr('00000' || claim_type_id, -5)
 WHERE claim_type_guid IS NULL;
INSERT INTO params_name (table_id, lang_id, record_id, description)
WITH n (id, description) AS (VALUES (17101, 'Finanszírozási jutalék (rendszer)'), (17102, 'KGFB jutalék (rendszer)'),
                                    (17103, 'Casco jutalék (rendszer)'), (17104, 'Flotta támogatás'),
                                    (2651, 'Akciós támogatás'))
SELECT 'VHC_CLAIM_TYPE', 1, t.claim_type_id, n.description
  FROM vhc_claim_type t JOIN n ON n.id = t.claim_type_id
 WHERE NOT EXISTS (SELECT 1 FROM params_name p WHERE p.table_id = 'VHC_CLAIM_TYPE' AND p.record_id = t.claim_type_id
                      AND p.lang_id = 1);

-- Types below the categories: a bank's commission for new vehicles, a preparation cost
-- for both modules, a manufacturer's bonus for used vehicles, and a deleted one.
INSERT INTO vhc_claim_type (claim_type_id, claim_type_guid, parent_id, claim_type_cat_id, vhc_type, claim_cost,
                            in_out, currency_id, deleted) VALUES
    (19101, 'C1A17E00-0000-4000-8000-000000019101', 17101, 1, 1, 1, 1, 1, NULL),
    (19102, 'C1A17E00-0000-4000-8000-000000019102', 16004, 2, NULL, 2, 2, 1, NULL),
    (19103, 'C1A17E00-0000-4000-8000-000000019103', 2651, 3, 2, 1, 1, 1, NULL),
    (19104, 'C1A17E00-0000-4000-8000-000000019104', 17101, 1, 1, 1, 1, 1, 'y');
INSERT INTO params_name (table_id, lang_id, record_id, description, memo) VALUES
    ('VHC_CLAIM_TYPE', 1, 19101, 'Erste Bank finanszírozási jutalék', 'Szerződésenként'),
    ('VHC_CLAIM_TYPE', 1, 19102, 'Felkészítés költsége', 'Mosás, kozmetika'),
    ('VHC_CLAIM_TYPE', 1, 19103, 'Gyártói használtautó bónusz', NULL),
    ('VHC_CLAIM_TYPE', 1, 19104, 'Régi banki jutalék', NULL);

-- The internal vouchers of claims and costs and the prefix of the claims.
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('INTERNAL_VOUCHER_TYPE', 1, 13, 'Jármű visszaigénylés'), ('INTERNAL_VOUCHER_TYPE', 1, 14, 'Jármű költség');
INSERT INTO prefix (prefix_id, prefix_value, site_id, in_out, description, prefix_group_id, ser_length,
                    internal_voucher_type_id)
VALUES (19111, 'BVI', 1, 1, 'Jármű visszaigénylés belső bizonylat', 7, 5, 13);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('PREFIX', 1, 19111, 'Jármű visszaigénylés belső bizonylat');
UPDATE vhc_claim_type SET prefix_id = 19111 WHERE claim_type_id = 19101;

-- The booking codes of the new-vehicle commission: the default first.
INSERT INTO inv_booking_codes (book_id, booking_category_id, booking_code, k_jogc_id, in_out_flag, description)
VALUES (19121, 3, 'GJJUT', '911', 1, 'Gépjármű jutalék bevétel'),
       (19122, 3, 'GJBON', '912', 1, 'Gépjármű bónusz bevétel');
INSERT INTO vhc_claim_type_book (claim_type_id, book_id, default_rec) VALUES (19101, 19121, 'y');

