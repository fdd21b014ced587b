-- Postal addresses that differ from the partner's own one, for the envelopes.
INSERT INTO cus_address (cus_address_id, cus_id, cus_name, cus_postcode, cus_city, cus_address, country_code_id,
                         cus_address_type_id)
SELECT 31710, max(h.cus_version_id), 'Dunakanyar Flotta Kft. Pénzügy', '2001', 'Szentendre', 'Pf. 112.', 1,
       t.cus_address_type_id
  FROM cus_history h, cus_address_type t
 WHERE h.cus_id = 2 AND h.valid_to IS NULL AND t.cus_address_type_code = 'post'
 GROUP BY t.cus_address_type_id;
INSERT INTO cus_address (cus_address_id, cus_id, cus_name, cus_postcode, cus_city, cus_address, country_code_id,
                         cus_address_type_id)
SELECT 31711, max(h.cus_version_id), NULL, '6701', 'Szeged', 'Pf. 405.', 1, t.cus_address_type_id
  FROM cus_history h, cus_address_type t
 WHERE h.cus_id = 5 AND h.valid_to IS NULL AND t.cus_address_type_code = 'post'
 GROUP BY t.cus_address_type_id;
