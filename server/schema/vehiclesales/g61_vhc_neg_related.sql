-- What the negotiation reads of its neighbours: the model code a vehicle order was made for
-- and its registered car (found by the order's car guid, the live car of that guid; the
-- triggers keep it so for orders written later), and the importer's limited prefixes.

ALTER TABLE vehicle_order ADD COLUMN model_code VARCHAR2(40);
ALTER TABLE vehicle_order ADD COLUMN car_id INTEGER;

UPDATE vehicle_order
   SET car_id = (SELECT max(c.car_id) FROM car c WHERE c.car_guid = vehicle_order.car_guid AND c.deleted IS NULL)
 WHERE car_guid IS NOT NULL;

CREATE TRIGGER vehicle_order_car_id_ins AFTER INSERT ON vehicle_order
WHEN NEW.car_guid IS NOT NULL AND NEW.car_id IS NULL
BEGIN
    UPDATE vehicle_order
       SET car_id = (SELECT max(c.car_id) FROM car c WHERE c.car_guid = NEW.car_guid AND c.deleted IS NULL)
     WHERE vehicle_order_id = NEW.vehicle_order_id;
END;

CREATE TRIGGER vehicle_order_car_id_upd AFTER UPDATE OF car_guid ON vehicle_order
BEGIN
    UPDATE vehicle_order
       SET car_id = (SELECT max(c.car_id) FROM car c WHERE c.car_guid = NEW.car_guid AND c.deleted IS NULL)
     WHERE vehicle_order_id = NEW.vehicle_order_id;
END;

-- The voucher prefixes whose documents the importer's data-supply limitation covers.
CREATE TABLE importer_pdp_limitation_prefix (
    prefix VARCHAR2(10) PRIMARY KEY
);
INSERT INTO importer_pdp_limitation_prefix (prefix) VALUES ('TN');
