// zav_solver opens no display, yet the platform code it links reaches GDK,
// GTK, Pango and GObject. Loading those libraries and the fifty they pull in costs the
// solver most of its start-up, so it links these stand-ins instead: with no
// display open, GDK reports none, and every other call is a fault that stops
// the solver with the name of the call. A new toolkit call in code the solver
// links shows up as an undefined reference here.
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void NeedsDisplay(const char *call) {
    std::fprintf(stderr, "zav_solver: %s needs a display, and the solver opens none\n", call);
    std::abort();
}

}  // namespace

extern "C" {

// No display is open, ever.
void *gdk_display_get_default() { return nullptr; }

#define ZAV_NEEDS_DISPLAY(call) \
    void call() { NeedsDisplay(#call); }
ZAV_NEEDS_DISPLAY(gdk_beep)
ZAV_NEEDS_DISPLAY(gdk_bitmap_create_from_data)
ZAV_NEEDS_DISPLAY(gdk_color_white)
ZAV_NEEDS_DISPLAY(gdk_colormap_alloc_color)
ZAV_NEEDS_DISPLAY(gdk_colormap_get_system)
ZAV_NEEDS_DISPLAY(gdk_colormap_get_visual)
ZAV_NEEDS_DISPLAY(gdk_cursor_new)
ZAV_NEEDS_DISPLAY(gdk_cursor_new_from_pixmap)
ZAV_NEEDS_DISPLAY(gdk_cursor_unref)
ZAV_NEEDS_DISPLAY(gdk_draw_arc)
ZAV_NEEDS_DISPLAY(gdk_draw_drawable)
ZAV_NEEDS_DISPLAY(gdk_draw_image)
ZAV_NEEDS_DISPLAY(gdk_draw_line)
ZAV_NEEDS_DISPLAY(gdk_draw_point)
ZAV_NEEDS_DISPLAY(gdk_draw_polygon)
ZAV_NEEDS_DISPLAY(gdk_draw_rectangle)
ZAV_NEEDS_DISPLAY(gdk_drawable_get_depth)
ZAV_NEEDS_DISPLAY(gdk_drawable_get_image)
ZAV_NEEDS_DISPLAY(gdk_drawable_get_size)
ZAV_NEEDS_DISPLAY(gdk_drawable_get_visual)
ZAV_NEEDS_DISPLAY(gdk_drawable_set_colormap)
ZAV_NEEDS_DISPLAY(gdk_error_trap_pop)
ZAV_NEEDS_DISPLAY(gdk_error_trap_push)
ZAV_NEEDS_DISPLAY(gdk_flush)
ZAV_NEEDS_DISPLAY(gdk_gc_get_values)
ZAV_NEEDS_DISPLAY(gdk_gc_new)
ZAV_NEEDS_DISPLAY(gdk_gc_set_background)
ZAV_NEEDS_DISPLAY(gdk_gc_set_clip_mask)
ZAV_NEEDS_DISPLAY(gdk_gc_set_clip_origin)
ZAV_NEEDS_DISPLAY(gdk_gc_set_fill)
ZAV_NEEDS_DISPLAY(gdk_gc_set_foreground)
ZAV_NEEDS_DISPLAY(gdk_gc_set_function)
ZAV_NEEDS_DISPLAY(gdk_gc_set_stipple)
ZAV_NEEDS_DISPLAY(gdk_gc_set_tile)
ZAV_NEEDS_DISPLAY(gdk_gc_set_ts_origin)
ZAV_NEEDS_DISPLAY(gdk_get_default_root_window)
ZAV_NEEDS_DISPLAY(gdk_image_get_pixel)
ZAV_NEEDS_DISPLAY(gdk_image_new)
ZAV_NEEDS_DISPLAY(gdk_image_put_pixel)
ZAV_NEEDS_DISPLAY(gdk_pango_context_get)
ZAV_NEEDS_DISPLAY(gdk_pixmap_colormap_create_from_xpm)
ZAV_NEEDS_DISPLAY(gdk_pixmap_get_type)
ZAV_NEEDS_DISPLAY(gdk_pixmap_new)
ZAV_NEEDS_DISPLAY(gdk_screen_height)
ZAV_NEEDS_DISPLAY(gdk_screen_width)
ZAV_NEEDS_DISPLAY(gdk_visual_get_system)
ZAV_NEEDS_DISPLAY(gdk_window_invalidate_rect)
ZAV_NEEDS_DISPLAY(gdk_window_process_updates)
ZAV_NEEDS_DISPLAY(gdk_window_set_cursor)
ZAV_NEEDS_DISPLAY(gtk_file_selection_get_filename)
ZAV_NEEDS_DISPLAY(gtk_file_selection_get_type)
ZAV_NEEDS_DISPLAY(gtk_file_selection_hide_fileop_buttons)
ZAV_NEEDS_DISPLAY(gtk_file_selection_new)
ZAV_NEEDS_DISPLAY(gtk_file_selection_set_filename)
ZAV_NEEDS_DISPLAY(gtk_grab_add)
ZAV_NEEDS_DISPLAY(gtk_grab_remove)
ZAV_NEEDS_DISPLAY(gtk_main)
ZAV_NEEDS_DISPLAY(gtk_main_iteration_do)
ZAV_NEEDS_DISPLAY(gtk_main_quit)
ZAV_NEEDS_DISPLAY(gtk_widget_destroy)
ZAV_NEEDS_DISPLAY(gtk_widget_destroyed)
ZAV_NEEDS_DISPLAY(gtk_widget_get_colormap)
ZAV_NEEDS_DISPLAY(gtk_widget_get_toplevel)
ZAV_NEEDS_DISPLAY(gtk_widget_get_visual)
ZAV_NEEDS_DISPLAY(gtk_widget_hide)
ZAV_NEEDS_DISPLAY(gtk_widget_queue_resize)
ZAV_NEEDS_DISPLAY(gtk_widget_realize)
ZAV_NEEDS_DISPLAY(gtk_widget_set_size_request)
ZAV_NEEDS_DISPLAY(gtk_widget_show)
ZAV_NEEDS_DISPLAY(gtk_window_get_position)
ZAV_NEEDS_DISPLAY(gtk_window_get_type)
ZAV_NEEDS_DISPLAY(gtk_window_move)
ZAV_NEEDS_DISPLAY(gtk_window_new)
ZAV_NEEDS_DISPLAY(gtk_window_set_position)
ZAV_NEEDS_DISPLAY(gtk_window_set_resizable)
ZAV_NEEDS_DISPLAY(gtk_window_set_title)
ZAV_NEEDS_DISPLAY(gtk_window_set_transient_for)
ZAV_NEEDS_DISPLAY(pango_layout_get_pixel_size)
ZAV_NEEDS_DISPLAY(pango_layout_new)
ZAV_NEEDS_DISPLAY(pango_layout_set_text)
// GObject: the objects the platform code keeps are GDK's and GTK's, so none
// exists here, and GObject's start-up stays out of every run.
ZAV_NEEDS_DISPLAY(g_object_get_data)
ZAV_NEEDS_DISPLAY(g_object_ref)
ZAV_NEEDS_DISPLAY(g_object_set_data)
ZAV_NEEDS_DISPLAY(g_object_unref)
ZAV_NEEDS_DISPLAY(g_signal_connect_data)
ZAV_NEEDS_DISPLAY(g_type_check_instance_cast)
ZAV_NEEDS_DISPLAY(g_type_check_instance_is_a)

}  // extern "C"
