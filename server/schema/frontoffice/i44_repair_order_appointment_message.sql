-- A repair order keeps whether its customer asked for the "car to be in" message of the
-- appointment it was made from: the planning board's booking list shows the request on
-- the repair order's row as it does on the advance booking's.
ALTER TABLE workform ADD COLUMN send_appointtment_ziz VARCHAR2(1);
