# Files of src/report (the report component): core files to gaji_core, rendering to gaji_ui.
