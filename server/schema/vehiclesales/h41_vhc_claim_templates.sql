-- Claim and cost templates of vehicles: predefined lines of money (a claim to reclaim or a
-- cost) with their type, direction, make, optional model and partner, currency and a
-- planned net amount or percentage, kept apart for new (1) and used (2) vehicles; a
-- template without a vehicle type serves both lists.
CREATE TABLE vhc_claim_template (
    claim_template_id          INTEGER PRIMARY KEY,
    claim_template_guid        VARCHAR2(40),
    vhc_type                   INTEGER,
    claim_type_id              INTEGER NOT NULL,
    claim_cost                 INTEGER NOT NULL,
    in_out                     INTEGER NOT NULL,
    brand_id                   INTEGER NOT NULL,
    model_id                   INTEGER,
    cus_id                     INTEGER,
    currency_id                INTEGER NOT NULL,
    netto_price                NUMBER,
    netto_price_perc           NUMBER,
    netto_price_curr           NUMBER,
    netto_price_fact           NUMBER,
    netto_price_fact_curr      NUMBER,
    deleted                    VARCHAR2(1),
    description                VARCHAR2(40) NOT NULL,
    memo                       VARCHAR2(2000),
    vhc_discount_base_mod_item VARCHAR2(1),
    site_id                    INTEGER,
    last_modify_usr_id         INTEGER,
    last_modify_usr_name       VARCHAR2(100),
    last_modify_date           DATE
);

-- The templates are offered where the installation keeps them.
INSERT INTO system_params (ref_id, code, params_type, flag, description)
SELECT 100, 'use_vhc_claim_templates', 'F', 'y', 'Jármű visszaigénylés / költség sablonok'
 WHERE NOT EXISTS (SELECT 1 FROM system_params WHERE code = 'use_vhc_claim_templates');
UPDATE system_params SET flag = 'y' WHERE code = 'use_vhc_claim_templates';

-- Ticking "Kézi jóváírás" or "Törölt" in a template takes its own right.
INSERT INTO zsm_function (function_code, description)
SELECT 'ncar_func_claim_manupd', 'Jármű igény / költség kézi jóváírás'
 WHERE NOT EXISTS (SELECT 1 FROM zsm_function WHERE function_code = 'ncar_func_claim_manupd');

-- Demo: a bank's commission for new Fords, a preparation cost for both modules (with the
-- partner who does it), a manufacturer's used-vehicle bonus in percent and a deleted one.
INSERT INTO customer (cus_id, cus_name, cus_postcode, cus_city, cus_address)
VALUES (20101, 'Csillag Autókozmetika Bt.', '1117', 'Budapest', 'Hunyadi János út 12.');
INSERT INTO vhc_claim_template (claim_template_id, claim_template_guid, vhc_type, claim_type_id, claim_cost, in_out,
                                brand_id, model_id, cus_id, currency_id, netto_price, netto_price_perc,
                                netto_price_curr, netto_price_fact, netto_price_fact_curr, deleted, description,
                                memo, site_id, last_modify_usr_id, last_modify_usr_name, last_modify_date) VALUES
    (20001, 'C1A1A7E0-0000-4000-8000-000000020001', 1, 19101, 1, 1, 1, 1, NULL, 1, 150000, 0, 150000, 0, 0, NULL,
     'Finanszírozási jutalék Focus', 'Szerződésenként', 1, 1, 'admin', '2026-01-15 09:30:00'),
    (20002, 'C1A1A7E0-0000-4000-8000-000000020002', NULL, 19102, 2, 2, 1, NULL, 20101, 1, 45000, 0, 45000, 0, 0, NULL,
     'Felkészítés (mosás, kozmetika)', NULL, 1, 1, 'admin', '2026-02-03 14:10:00'),
    (20003, 'C1A1A7E0-0000-4000-8000-000000020003', 2, 19103, 1, 1, 2, NULL, NULL, 2, 0, 2.5, 0, 0, 0, NULL,
     'Használtautó bónusz KIA', NULL, 1, 1, 'admin', '2026-03-20 11:00:00'),
    (20004, 'C1A1A7E0-0000-4000-8000-000000020004', 1, 19101, 1, 1, 1, NULL, NULL, 1, 90000, 0, 90000, 0, 0, 'y',
     'Régi jutalék', NULL, 1, 1, 'admin', '2025-11-05 08:00:00');
INSERT INTO zsm_user_right (user_id, function_code)
SELECT 1, 'ncar_func_claim_manupd'
 WHERE NOT EXISTS (SELECT 1 FROM zsm_user_right WHERE user_id = 1 AND function_code = 'ncar_func_claim_manupd');

-- Changes of a template reach its change log ("Napló").
INSERT INTO tables (table_id, table_name, logged, log_key_column, log_guid_column, modifiable, new_enabled) VALUES
    (20001, 'VHC_CLAIM_TEMPLATE', 'y', 'claim_template_id', NULL, NULL, NULL);
