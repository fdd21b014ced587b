-- Fluids are counted in litres, labour by the piece (the demo's units have no hour);
-- the origins of labour codes and service menus; the manufacturer's VIN-level menus set
-- up for the production system as well.
UPDATE system_params SET num_value = 1 WHERE code = 'def_lab_unit';
UPDATE fcj_item SET art_unit_id = 1 WHERE code = 'L';
UPDATE fcj_item SET art_unit_id = 2 WHERE code = 'F';

CREATE TABLE fcj_orign (
    orign_id   INTEGER PRIMARY KEY,
    orign_name VARCHAR2(60) NOT NULL
);
INSERT INTO fcj_orign VALUES (1, 'Gyári'), (2, 'Saját'), (3, 'Sablon'), (4, 'Kereskedői'), (5, 'Menü sablon');

UPDATE system_params SET str_value = 'https://vlm-auth.example/oauth2/token' WHERE code = 'ford_vlm_endpoint_auth_url_prod';
UPDATE system_params SET str_value = 'demo-secret-not-real' WHERE code = 'ford_vlm_client_secret_prod';
UPDATE system_params SET str_value = 'https://vlm.example/api' WHERE code = 'ford_vlm_endpoint_url_prod';
