-- The agent a partner's sales are credited to (get_cus_agent): a credit note of the
-- partner names the same agent.
ALTER TABLE customer ADD COLUMN def_agent_id INTEGER;
INSERT INTO customer (cus_id, cus_name, cus_cessnum, cus_eu_cessnum, country_code_id, cus_postcode, cus_firm_flg)
VALUES (8901, 'Tóth és Társa Értékesítési Ügynökség Bt.', '28765432-2-13', NULL, 1, '2030', 'Y');
UPDATE customer SET cus_city = 'Érd', cus_address = 'Budai út 14.' WHERE cus_id = 8901;
UPDATE customer SET def_agent_id = 8901 WHERE cus_id = 2;

-- The discount statement of the menu opens the invoice item search (form 102) with this
-- delivered set: the outgoing parts lines of the previous 30 days by invoice, booking
-- title and part, with quantity, net value and gross.
INSERT INTO saved_search_crit (ssc_id, ssc_form_id, ssc_sorszam, ssc_field_id, ssc_field_value, ssc_reserved, user_id)
    VALUES ('A3A0F25173AFA282E040030A051276C9', 102, 0, NULL, 'Engedmény kimutatás', 'Y', 1);
INSERT INTO saved_search_crit (ssc_id, ssc_form_id, ssc_sorszam, ssc_field_id, ssc_field_value, user_id) VALUES
    ('A3A0F25173AFA282E040030A051276C9', 102, 1, 180, 'N', 1),
    ('A3A0F25173AFA282E040030A051276C9', 102, 2, 190, 'Y', 1),
    ('A3A0F25173AFA282E040030A051276C9', 102, 3, 221, '5', 1),
    ('A3A0F25173AFA282E040030A051276C9', 102, 4, 300, 'Y', 1),
    ('A3A0F25173AFA282E040030A051276C9', 102, 5, 330, 'Y', 1),
    ('A3A0F25173AFA282E040030A051276C9', 102, 6, 350, 'Y', 1),
    ('A3A0F25173AFA282E040030A051276C9', 102, 7, 1000, '16', 1),
    ('A3A0F25173AFA282E040030A051276C9', 102, 8, 1000, '17', 1),
    ('A3A0F25173AFA282E040030A051276C9', 102, 9, 1000, '10', 1),
    ('A3A0F25173AFA282E040030A051276C9', 102, 10, 1000, '18', 1);
