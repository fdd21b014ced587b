-- The links of a task that its search asks about: the make and models of the vehicle
-- the task is about, the typed model and a linked file. Two demo tasks carry them.
ALTER TABLE task ADD COLUMN link_brand INTEGER;
ALTER TABLE task ADD COLUMN link_model VARCHAR2(200);
ALTER TABLE task ADD COLUMN link_cartypedesc VARCHAR2(100);
ALTER TABLE task ADD COLUMN link_file VARCHAR2(400);
UPDATE task SET link_brand = 1, link_model = 'Kuga', link_cartypedesc = 'Kuga 2.5 PHEV Titanium' WHERE task_id = 2;
UPDATE task SET link_brand = 2, link_model = 'Ceed', link_file = 'ajanlatok/ceed_flotta.pdf' WHERE task_id = 201;
