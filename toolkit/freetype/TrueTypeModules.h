/* FreeType's modules in the builds that compile it themselves: the one face
   the program draws with is TrueType, so the TrueType driver, the SFNT tables
   under it and the anti-aliasing rasteriser are all it needs; the other font
   drivers, the auto-hinter and the other renderers are left out of the link. */
FT_USE_MODULE(FT_Module_Class, sfnt_module_class)
FT_USE_MODULE(FT_Driver_ClassRec, tt_driver_class)
FT_USE_MODULE(FT_Renderer_Class, ft_smooth_renderer_class)
