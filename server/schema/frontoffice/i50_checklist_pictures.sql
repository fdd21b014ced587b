-- The pictures a checklist's tablet check shows instead of its own drawings: file names
-- in the file store's bmp/ folder (the maker's logo at the bottom, the text logo of the
-- header, the steps of the walk round the car, the body, the tyres and the additional
-- services). An empty name keeps the tablet's own look; the demo's checklist names none.
ALTER TABLE checklist ADD COLUMN pic_brand_logo VARCHAR2(200);
ALTER TABLE checklist ADD COLUMN pic_text_logo VARCHAR2(200);
ALTER TABLE checklist ADD COLUMN pic_steps VARCHAR2(200);
ALTER TABLE checklist ADD COLUMN pic_body VARCHAR2(200);
ALTER TABLE checklist ADD COLUMN pic_tyres VARCHAR2(200);
ALTER TABLE checklist ADD COLUMN pic_additional_service VARCHAR2(200);
