"""Small builder for Qt Designer (.ui) XML.

Widgets, layouts and spacers are plain Python objects; `render` turns the tree
into the XML that uic compiles. Items of a layout are listed in creation
order, which is also the order in which uic creates them.
"""

from xml.sax.saxutils import escape

MAX = 16777215


class Prop:
    def __init__(self, xml):
        self.xml = xml


def _str(value, notr=False):
    if value == "":
        return "<string/>" if not notr else '<string notr="true"/>'
    attr = ' notr="true"' if notr else ""
    return "<string%s>%s</string>" % (attr, escape(value))


def prop(name, body, stdset=True):
    attr = "" if stdset else ' stdset="0"'
    return Prop('<property name="%s"%s>%s</property>' % (name, attr, body))


def text(value):
    return prop("text", _str(value))


def title(value):
    return prop("title", _str(value))


def suffix(value):
    return prop("suffix", _str(value))


def display_format(value):
    return prop("displayFormat", _str(value))


def enum(name, value):
    return prop(name, "<enum>%s</enum>" % value)


def flags(name, value):
    return prop(name, "<set>%s</set>" % value)


def boolean(name, value=True):
    return prop(name, "<bool>%s</bool>" % ("true" if value else "false"))


def number(name, value):
    return prop(name, "<number>%d</number>" % value)


def double(name, value):
    return prop(name, "<double>%s</double>" % repr(float(value)))


def size_value(w, h):
    return "<size><width>%d</width><height>%d</height></size>" % (w, h)


def minsize(w, h):
    return prop("minimumSize", size_value(w, h))


def maxsize(w, h):
    return prop("maximumSize", size_value(w, h))


def policy(h, v, hs=0, vs=0):
    return prop("sizePolicy",
                '<sizepolicy hsizetype="%s" vsizetype="%s"><horstretch>%d</horstretch>'
                "<verstretch>%d</verstretch></sizepolicy>" % (h, v, hs, vs))


def font(points):
    return prop("font", "<font><pointsize>%d</pointsize></font>" % points)


def iconset(path):
    return "<iconset><normaloff>%s</normaloff>%s</iconset>" % (path, path)


def icon(path, w, h=None):
    return [prop("icon", iconset(path)), prop("iconSize", size_value(w, w if h is None else h))]


def geometry(x, y, w, h):
    return prop("geometry", "<rect><x>%d</x><y>%d</y><width>%d</width><height>%d</height></rect>"
                % (x, y, w, h))


def time_value(name, hh, mm, ss):
    return prop(name, "<time><hour>%d</hour><minute>%d</minute><second>%d</second></time>"
                % (hh, mm, ss))


CENTER = flags("alignment", "Qt::AlignCenter")
RIGHT_VCENTER = flags("alignment", "Qt::AlignRight|Qt::AlignTrailing|Qt::AlignVCenter")
LEFT_VCENTER = flags("alignment", "Qt::AlignLeading|Qt::AlignLeft|Qt::AlignVCenter")
WRAP = boolean("wordWrap")
VSB_ON = enum("verticalScrollBarPolicy", "Qt::ScrollBarAlwaysOn")
VSB_OFF = enum("verticalScrollBarPolicy", "Qt::ScrollBarAlwaysOff")
HSB_OFF = enum("horizontalScrollBarPolicy", "Qt::ScrollBarAlwaysOff")
NO_BUTTONS = enum("buttonSymbols", "QAbstractSpinBox::NoButtons")
TOGGLE_SELECTION = enum("selectionMode", "QAbstractItemView::MultiSelection")
SINGLE_SELECTION = enum("selectionMode", "QAbstractItemView::SingleSelection")
NO_SELECTION = enum("selectionMode", "QAbstractItemView::NoSelection")
ROW_SELECTION = enum("selectionBehavior", "QAbstractItemView::SelectRows")
INTERNAL_MOVE = enum("dragDropMode", "QAbstractItemView::InternalMove")
STYLED_RAISED = [enum("frameShape", "QFrame::StyledPanel"), enum("frameShadow", "QFrame::Raised")]
NO_FRAME = enum("frameShape", "QFrame::NoFrame")
NO_FOCUS = enum("focusPolicy", "Qt::NoFocus")
AUTO_REPEAT = boolean("autoRepeat")
CALENDAR_POPUP = boolean("calendarPopup")
READ_ONLY = boolean("readOnly")
PASSWORD = enum("echoMode", "QLineEdit::Password")


def _flatten(items):
    out = []
    for item in items:
        if isinstance(item, (list, tuple)):
            out.extend(_flatten(item))
        elif item is not None:
            out.append(item)
    return out


class Widget:
    def __init__(self, cls, name, *props, layout=None, children=None, attributes=None,
                 items=None, columns=None):
        self.cls = cls
        self.name = name
        self.props = _flatten(props)
        self.layout = layout
        self.children = children or []
        self.attributes = attributes or []
        self.items = items or []      # list / combo box items
        self.columns = columns or []  # table header texts

    def render(self, out, indent):
        pad = " " * indent
        out.append('%s<widget class="%s" name="%s">' % (pad, self.cls, self.name))
        for p in self.props:
            out.append(pad + " " + p.xml)
        for a in self.attributes:
            out.append(pad + " " + a)
        for c in self.columns:
            out.append(pad + ' <column><property name="text">%s</property></column>' % _str(c))
        for i in self.items:
            out.append(pad + ' <item><property name="text">%s</property></item>' % _str(i))
        if self.layout is not None:
            self.layout.render(out, indent + 1)
        for child in self.children:
            child.render(out, indent + 1)
        out.append("%s</widget>" % pad)


def W(cls, name, *props, **kw):
    return Widget(cls, name, *props, **kw)


def tab(name, icon_path, title_text, layout):
    attrs = ['<attribute name="icon">%s</attribute>' % iconset(icon_path),
             '<attribute name="title">%s</attribute>' % _str(title_text)]
    return Widget("QWidget", name, layout=layout, attributes=attrs)


class Spacer:
    counters = {"Qt::Horizontal": 0, "Qt::Vertical": 0}

    def __init__(self, orientation, w, h, size_type="QSizePolicy::Expanding"):
        self.orientation = orientation
        self.w, self.h = w, h
        self.size_type = size_type
        base = "horizontalSpacer" if orientation == "Qt::Horizontal" else "verticalSpacer"
        Spacer.counters[orientation] += 1
        n = Spacer.counters[orientation]
        self.name = base if n == 1 else "%s_%d" % (base, n)

    def render(self, out, indent):
        pad = " " * indent
        out.append('%s<spacer name="%s">' % (pad, self.name))
        out.append('%s <property name="orientation"><enum>%s</enum></property>' % (pad, self.orientation))
        out.append('%s <property name="sizeType"><enum>%s</enum></property>' % (pad, self.size_type))
        out.append('%s <property name="sizeHint" stdset="0">%s</property>' % (pad, size_value(self.w, self.h)))
        out.append("%s</spacer>" % pad)


def hsp(w, h):
    return Spacer("Qt::Horizontal", w, h)


def vsp(w, h):
    return Spacer("Qt::Vertical", w, h)


class Layout:
    def __init__(self, cls, name, items, stretch=None, rowstretch=None, colstretch=None,
                 rowminheight=None, margins=None, spacing=None, hspacing=None, vspacing=None,
                 constraint=None):
        self.cls = cls
        self.constraint = constraint
        self.name = name
        self.items = items
        self.stretch = stretch
        self.rowstretch = rowstretch
        self.colstretch = colstretch
        self.rowminheight = rowminheight
        self.margins = margins
        self.spacing = spacing
        self.hspacing = hspacing
        self.vspacing = vspacing

    def render(self, out, indent):
        pad = " " * indent
        attrs = ""
        for key, value in (("stretch", self.stretch), ("rowstretch", self.rowstretch),
                           ("columnstretch", self.colstretch),
                           ("rowminimumheight", self.rowminheight)):
            if value is not None:
                attrs += ' %s="%s"' % (key, ",".join(str(v) for v in value))
        out.append('%s<layout class="%s" name="%s"%s>' % (pad, self.cls, self.name, attrs))
        if self.constraint is not None:
            out.append("%s " % pad + prop("sizeConstraint", "<enum>QLayout::%s</enum>" % self.constraint).xml)
        if self.spacing is not None:
            out.append("%s " % pad + prop("spacing", "<number>%d</number>" % self.spacing).xml)
        if self.hspacing is not None:
            out.append("%s " % pad + prop("horizontalSpacing", "<number>%d</number>" % self.hspacing).xml)
        if self.vspacing is not None:
            out.append("%s " % pad + prop("verticalSpacing", "<number>%d</number>" % self.vspacing).xml)
        if self.margins is not None:
            for side, value in zip(("leftMargin", "topMargin", "rightMargin", "bottomMargin"), self.margins):
                if value is not None:
                    out.append("%s " % pad + prop(side, "<number>%d</number>" % value).xml)
        grid = self.cls == "QGridLayout"
        for item in self.items:
            if grid:
                if len(item) == 3:
                    r, c, element = item
                    rs, cs = 1, 1
                else:
                    r, c, rs, cs, element = item
                pos = ' row="%d" column="%d"' % (r, c)
                if (rs, cs) != (1, 1):
                    pos += ' rowspan="%d" colspan="%d"' % (rs, cs)
            else:
                element = item
                pos = ""
            out.append("%s <item%s>" % (pad, pos))
            element.render(out, indent + 2)
            out.append("%s </item>" % pad)
        out.append("%s</layout>" % pad)


def grid(name, items, **kw):
    return Layout("QGridLayout", name, items, **kw)


def hbox(name, items, **kw):
    return Layout("QHBoxLayout", name, items, **kw)


def vbox(name, items, **kw):
    return Layout("QVBoxLayout", name, items, **kw)
