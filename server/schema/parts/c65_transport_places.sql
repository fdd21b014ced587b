-- Vehicle transport places: an address type of their own and the places of two partners
-- (the carrier's yard and the fleet's two depots) that transport requests choose from.

INSERT INTO cus_address_type (cus_address_type_id, cus_address_type_code, description)
SELECT 9860, 'vhc_transport_place', 'Jármű szállítási hely'
 WHERE NOT EXISTS (SELECT 1 FROM cus_address_type WHERE cus_address_type_code = 'vhc_transport_place');
INSERT INTO params_name (table_id, lang_id, record_id, description)
SELECT 'CUS_ADDRESS_TYPE', 1, cus_address_type_id, description FROM cus_address_type
 WHERE cus_address_type_code = 'vhc_transport_place'
   AND NOT EXISTS (SELECT 1 FROM params_name p WHERE p.table_id = 'CUS_ADDRESS_TYPE' AND p.lang_id = 1
                      AND p.record_id = cus_address_type.cus_address_type_id);

INSERT INTO cus_address (cus_address_id, cus_id, cus_name, cus_postcode, cus_city, cus_address, country_code_id,
                         cus_address_type_id)
SELECT v.id, v.ver, v.name, v.postcode, v.city, v.address, 1, t.cus_address_type_id
  FROM (SELECT 9860 id, 9701 ver, 'Őrségi Fuvarozó - Körmendi telep' name, '9900' postcode, 'Körmend' city,
               'Ipari park 4.' address
        UNION ALL SELECT 9861, 9703, 'Dunakanyar Flotta - Váci depó', '2600', 'Vác', 'Kosdi út 21.'
        UNION ALL SELECT 9862, 9703, 'Dunakanyar Flotta - Szentendrei depó', '2000', 'Szentendre', 'Dózsa György út 8.') v,
       cus_address_type t
 WHERE t.cus_address_type_code = 'vhc_transport_place';
